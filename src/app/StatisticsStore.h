#pragma once

#include <string>
#include <utility>

#include "game/GameStatistics.h"

// The statistics file: one section per rectangle count, e.g. "[6 Rectangles]", with the
// keys Played, SolvedAtTry (five numbers), CurrentStreak and BestStreak.
class TStatisticsStore {
public:
    explicit TStatisticsStore(std::string fileName) : FFileName(std::move(fileName)) {}

    const std::string& FileName() const { return FFileName; }

    // Puts the figures of every count into `statistics`. A figure that is missing, damaged
    // or negative reads as zero, and so does everything of a file that cannot be read.
    // Never throws and never tells.
    void Load(TGameStatistics& statistics) const;

    // Writes every count's figures, keeping whatever else the file holds, by replacing the
    // file whole. A file that cannot be read is left alone. On failure one line on stderr
    // names the file and the reason, and false comes back; it never throws.
    bool Save(const TGameStatistics& statistics) const;

private:
    std::string FFileName;
};

// The section of one count, e.g. "6 Rectangles".
std::string StatisticsSection(int32_t count);
