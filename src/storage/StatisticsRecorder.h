#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "game/GameStatistics.h"
#include "process/JobThread.h"
#include "storage/StatisticsStore.h"

// One copy of the game's side of the statistics: it follows the pattern on the board, takes
// each ended try to the file and keeps `view` showing what the file held then.
//
// The file is read and written on a thread of the recorder's own, one change after another in
// the order they were asked for, so that a try's end never waits for the lock or the disk. The
// view changes on the main thread only: when the event loop learns that a write is done, or
// when a call here waits for the writes under way.
//
// A try that cannot be stored (the lock stuck, the disk full) is not dropped: it waits, in the
// order it ended, and goes to the file with the next change that gets through, or at the end.
class TStatisticsRecorder {
public:
    TStatisticsRecorder(TGameStatistics& view, TStatisticsStore store);
    // Finishes, and lets the writer end.
    ~TStatisticsRecorder();

    TStatisticsRecorder(const TStatisticsRecorder&) = delete;
    TStatisticsRecorder& operator=(const TStatisticsRecorder&) = delete;

    // A new pattern is on the board, `key` being its PatternKey; its tries are followed afresh.
    void PatternStarted(int32_t count, uint64_t key);
    // The board is empty.
    void PatternCleared();

    // A try of the pattern on the board has ended: try `tryNumber` (from 1) with `misses`
    // misses. It goes to the file aside; this returns at once.
    void TryEnded(int32_t tryNumber, int32_t misses);

    // Clears the figures of `count` in the file, after storing any tries that wait, and waits
    // for that. False when it failed (the reason went to stderr): the file and the view stay
    // as they were.
    bool Reset(int32_t count);

    // Brings the view up to date with the file, storing any tries that wait, and waits for
    // that.
    void Refresh();

    // Refresh in two halves, for a caller that reads the file once for this recorder and
    // another one. StoreWaiting stores the tries that wait, after the writes under way, and
    // waits for that: whether it wrote, and so the view shows the file as it is now. Without
    // tries to store it opens no file.
    bool StoreWaiting();
    // The view takes `read`, the figures the caller has just read from this recorder's file.
    void Loaded(const TGameStatistics& read);

    // Waits for the writes under way, `limit` at most; the view then shows what they stored.
    // Whether they were all done.
    bool WaitForWrites(std::optional<std::chrono::milliseconds> limit = std::nullopt);

    // For the end of the game: one last attempt at the tries that wait, unless one was made
    // since the last try ended, and a wait for the writes under way, FinishLimit at most.
    // Whether they were all done.
    bool Finish();

    // Room for a stuck lock twice: the write under way, then the last attempt.
    std::chrono::milliseconds FinishLimit() const;

    // Whether the pattern on the board had been counted before, so its tries do not count.
    // Before one of its tries was stored, the view says.
    bool PlayedBefore() const;

    // The tries not stored yet, those on their way to the file included.
    size_t WaitingTries() const;

    // Where the file is read and written. Tests hold it with a job of their own, to see what
    // the caller's thread does alone.
    TJobThread& Writer() { return FWriter; }

private:
    // What a write left in the file, and the progress it counted the board's pattern to.
    struct TStored {
        TGameStatistics Statistics;
        TPatternProgress Progress;
    };

    // On the writer: stores the waiting tries in their order, then `more`.
    std::optional<TStored> Store(const std::function<void(TGameStatistics&)>& more);
    // Posts Store(more), whose outcome comes to the view and then to `done`.
    void PostStore(std::function<void(TGameStatistics&)> more, std::function<void(bool stored)> done = {});
    void Show(const TStored& stored);

    TGameStatistics& FView;
    const TStatisticsStore FStore;
    uint64_t FSerial = 0;
    int32_t FCount = 0; // of the pattern on the board; 0 for none
    uint64_t FKey = 0;
    TPatternProgress FProgress; // as of the last write the view shows
    bool FFinished = false;     // Finish made its attempt, and no try ended since

    // The tries not stored yet: the main thread adds, the writer takes away what it stored.
    mutable std::mutex FWaitingLock;
    std::vector<TEndedTry> FWaiting;
    // The progress as of the last write; the writer's alone.
    TPatternProgress FStoredProgress;

    // Last: its thread runs jobs that use the members above, so it goes first.
    TJobThread FWriter;
};
