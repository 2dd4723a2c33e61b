#include "storage/DailyRecorder.h"

#include <utility>

TDailyRecorder::TDailyRecorder(TDailyRecord& view, TDailyStore store) : FView(view), FStore(std::move(store))
{
    FStore.Load(FView);
}

TDailyRecorder::~TDailyRecorder()
{
    if (!FWaiting.empty()) {
        Store();
    }
}

void TDailyRecorder::DayAnnounced(std::chrono::year_month_day date)
{
    FAnnounced = date;
}

void TDailyRecorder::PatternChanged()
{
    FOnBoard = std::exchange(FAnnounced, std::nullopt);
}

bool TDailyRecorder::TryEnded(int32_t tryNumber, int32_t misses)
{
    if (!FOnBoard) {
        return true;
    }
    // Once the day has a result, this copy knows the later tries are practice; the file
    // decides only for a day this copy has not seen counted.
    if (FView.Find(*FOnBoard) != nullptr) {
        return true;
    }
    FWaiting.push_back({*FOnBoard, {tryNumber, misses}});
    return Store();
}

void TDailyRecorder::Refresh()
{
    if (FWaiting.empty() || !Store()) {
        FStore.Load(FView);
    }
}

bool TDailyRecorder::Store()
{
    std::optional<TDailyRecord> stored = FStore.Update([this](TDailyRecord& record) {
        for (const TWaiting& waiting : FWaiting) {
            record.Add(waiting.Date, waiting.Result);
        }
    });
    if (!stored) {
        return false;
    }
    FView = std::move(*stored);
    FWaiting.clear();
    return true;
}
