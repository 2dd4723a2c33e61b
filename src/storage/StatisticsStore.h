#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "game/GameStatistics.h"

class TMemIniFile;

// The statistics file: one section per rectangle count, e.g. "[6 Rectangles]", with the
// keys Played, SolvedAtTry (five numbers), CurrentStreak, BestStreak and Patterns (the keys
// of the patterns counted, see TCountedPatterns).
//
// Several copies of the game may share the file. Each change is made to the file as it is on
// disk at that moment, under the lock of a lock file beside it, so no copy writes over what
// another one stored; a reader needs no lock, since the file is replaced whole.
class TStatisticsStore {
public:
    // Other copies hold the lock for one read and write; a lock held longer is stuck.
    static constexpr std::chrono::milliseconds DefaultPatience{2000};

    explicit TStatisticsStore(std::string fileName, std::chrono::milliseconds patience = DefaultPatience)
        : FFileName(std::move(fileName)), FPatience(patience)
    {
    }

    const std::string& FileName() const { return FFileName; }
    std::chrono::milliseconds Patience() const { return FPatience; }
    // The file's name with ".lock" added, which nothing else in its folder is called.
    std::string LockFileName() const { return FFileName + ".lock"; }

    // Puts the figures of every count into `statistics`. A figure that is missing, damaged
    // or negative reads as zero, and so does everything of a file that cannot be read.
    // Never throws and never tells.
    void Load(TGameStatistics& statistics) const;

    // Takes the lock, reads the file, lets `change` alter what it holds and writes the result
    // back, keeping whatever else the file holds, then lets the lock go; what was written
    // comes back. A file that cannot be read is left alone, and so is a lock that stays taken
    // past the patience. On failure one line on stderr names the file and the reason and
    // nothing comes back; it never throws.
    std::optional<TGameStatistics> Update(const std::function<void(TGameStatistics&)>& change) const;

private:
    std::string FFileName;
    std::chrono::milliseconds FPatience;
};

// The section of one count, e.g. "6 Rectangles".
std::string StatisticsSection(int32_t count);

// The statistics in an INI image, by the rules Load gives, and back into it; other sections
// and keys stay as they are.
TGameStatistics ReadStatistics(const TMemIniFile& ini);
void WriteStatistics(TMemIniFile& ini, const TGameStatistics& statistics);
