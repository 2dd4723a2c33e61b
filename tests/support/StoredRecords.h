#pragma once

#include <string>

#include "game/GameStatistics.h"
#include "storage/DailyRecord.h"
#include "storage/DailyStore.h"
#include "storage/StatisticsStore.h"

// What a statistics file holds, each record read as the game reads it alone.
inline TGameStatistics StoredStatistics(const std::string& path)
{
    TGameStatistics statistics;
    TStatisticsStore(path).Load(statistics);
    return statistics;
}

inline TDailyRecord StoredDaily(const std::string& path)
{
    TDailyRecord record;
    TDailyStore(path).Load(record);
    return record;
}
