#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/GameStatistics.h"
#include "storage/StatisticsStore.h"

// One copy of the game's side of the statistics: it follows the pattern on the board, takes
// each ended try to the file at once and keeps `view` showing what the file held then.
//
// A try that cannot be stored (the lock stuck, the disk full) is not dropped: it waits, in the
// order it ended, and goes to the file with the next change that gets through, or at the end.
class TStatisticsRecorder {
public:
    TStatisticsRecorder(TGameStatistics& view, TStatisticsStore store);
    // A last attempt to store the tries still waiting.
    ~TStatisticsRecorder();

    TStatisticsRecorder(const TStatisticsRecorder&) = delete;
    TStatisticsRecorder& operator=(const TStatisticsRecorder&) = delete;

    // A new pattern is on the board, `key` being its PatternKey; its tries are followed afresh.
    void PatternStarted(int32_t count, uint64_t key);
    // The board is empty.
    void PatternCleared();

    // A try of the pattern on the board has ended: try `tryNumber` (from 1) with `misses`
    // misses. False when it could not be stored yet (the reason went to stderr) and waits.
    bool TryEnded(int32_t tryNumber, int32_t misses);

    // Clears the figures of `count` in the file, after storing any tries that wait. False
    // when that failed: the file and the view stay as they were.
    bool Reset(int32_t count);

    // Brings the view up to date with the file, storing any tries that wait.
    void Refresh();

    // Whether the pattern on the board had been counted before, so its tries do not count.
    // Before one of its tries was stored, the view says.
    bool PlayedBefore() const;

    size_t WaitingTries() const { return FWaiting.size(); }

private:
    // Stores the waiting tries in their order, then `more`.
    bool Store(const std::function<void(TGameStatistics&)>& more);

    TGameStatistics& FView;
    TStatisticsStore FStore;
    uint64_t FSerial = 0;
    int32_t FCount = 0; // of the pattern on the board; 0 for none
    uint64_t FKey = 0;
    TPatternProgress FProgress;
    std::vector<TEndedTry> FWaiting;
};
