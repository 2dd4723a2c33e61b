#include "storage/RecordsFile.h"

#include "files/IniFile.h"
#include "storage/DailyStore.h"
#include "storage/StatisticsStore.h"

TRecords LoadRecords(const std::string& fileName)
{
    try {
        const TMemIniFile ini(fileName);
        return {ReadStatistics(ini), ReadDaily(ini)};
    } catch (...) {
        // Unreadable: both start afresh, as for a first run.
        return {};
    }
}
