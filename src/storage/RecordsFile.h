#pragma once

#include <string>

#include "game/GameStatistics.h"
#include "storage/DailyRecord.h"

// Both records the statistics file holds: the figures of every count and the daily record.
struct TRecords {
    TGameStatistics Statistics;
    TDailyRecord Daily;
};

// The statistics file opened and parsed once for both records, since the start and every
// showing of the Statistics dialog want both. Each record reads as its store's Load gives it:
// damaged figures as zero, damaged days skipped, and a file that cannot be read as zero
// figures and no days. Never throws and never tells.
TRecords LoadRecords(const std::string& fileName);
