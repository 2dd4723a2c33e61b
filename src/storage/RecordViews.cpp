/*
 * Loads or refreshes both recorders' views from a single reading of the shared statistics file.
 */
#include "storage/RecordViews.h"

#include <utility>

#include "storage/DailyRecorder.h"
#include "storage/RecordsFile.h"
#include "storage/StatisticsRecorder.h"

void LoadRecordViews(const std::string& fileName, TStatisticsRecorder& statistics, TDailyRecorder& daily)
{
    TRecords read = LoadRecords(fileName);
    statistics.Loaded(read.Statistics);
    daily.Loaded(std::move(read.Daily));
}

void RefreshRecordViews(const std::string& fileName, TStatisticsRecorder& statistics, TDailyRecorder& daily)
{
    // Both stores run before the one reading, so that reading already holds whatever either of
    // them just wrote; only a recorder whose store did not write takes it.
    const bool statisticsStored = statistics.StoreWaiting();
    const bool dailyStored = daily.StoreWaiting();
    if (statisticsStored && dailyStored) {
        return;
    }
    TRecords read = LoadRecords(fileName);
    if (!statisticsStored) {
        statistics.Loaded(read.Statistics);
    }
    if (!dailyStored) {
        daily.Loaded(std::move(read.Daily));
    }
}
