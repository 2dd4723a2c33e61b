/*
 * Keeps the game's statistics view in step with the file, while all file work runs on FWriter.
 * Main-thread calls copy each ended try into FWaiting under FWaitingLock and post a job through
 * PostStore. The job's first half, Store, runs on the writer: it applies a copy of the queue and
 * any extra change through FStore.Update, then erases only what it wrote. Its second half passes
 * the result to Show and then to the caller's `done`. Reset, Refresh and StoreWaiting post a job
 * and then wait for it. FSerial ties the progress of a write to the pattern it was counted for.
 */
#include "storage/StatisticsRecorder.h"

#include <memory>
#include <utility>

TStatisticsRecorder::TStatisticsRecorder(TGameStatistics& view, TStatisticsStore store)
    : FView(view), FStore(std::move(store))
{
}

TStatisticsRecorder::~TStatisticsRecorder()
{
    Finish();
}

void TStatisticsRecorder::PatternStarted(int32_t count, uint64_t key)
{
    // Each new pattern, an empty board included, gets a fresh serial. A progress stored for an
    // earlier pattern then no longer matches FSerial in PlayedBefore.
    ++FSerial;
    FCount = count;
    FKey = key;
}

void TStatisticsRecorder::PatternCleared()
{
    // An empty board is taken as count 0, which PlayedBefore answers false for.
    PatternStarted(0, 0);
}

void TStatisticsRecorder::TryEnded(int32_t tryNumber, int32_t misses)
{
    {
        std::lock_guard lock(FWaitingLock);
        // Serial, count and key are copied now, so the try is stored for the pattern it was played
        // on, even if another pattern starts before the writer gets to it.
        FWaiting.push_back({FSerial, FCount, FKey, tryNumber, misses});
    }
    // A newly waiting try means Finish must make its last attempt again.
    FFinished = false;
    // Tries that end in quick succession share a write: the first job takes all that wait,
    // and the next finds none left.
    PostStore({});
}

bool TStatisticsRecorder::Reset(int32_t count)
{
    bool reset = false;
    // The reset runs in the same write as any waiting tries, after them. `reset` is a local
    // captured by reference, and the Wait below keeps it alive until `done` has set it.
    PostStore([count](TGameStatistics& statistics) { statistics.Reset(count); },
              [&reset](bool stored) { reset = stored; });
    FWriter.Wait();
    return reset;
}

void TStatisticsRecorder::Refresh()
{
    // When tries were stored, that write already left the file's figures in the view, so the file
    // is read here only when nothing was written.
    if (!StoreWaiting()) {
        TGameStatistics read;
        FStore.Load(read);
        Loaded(read);
    }
}

bool TStatisticsRecorder::StoreWaiting()
{
    bool stored = false;
    PostStore({}, [&stored](bool done) { stored = done; });
    FWriter.Wait();
    return stored;
}

void TStatisticsRecorder::Loaded(const TGameStatistics& read)
{
    FView = read;
}

bool TStatisticsRecorder::WaitForWrites(std::optional<std::chrono::milliseconds> limit)
{
    return FWriter.Wait(limit);
}

bool TStatisticsRecorder::Finish()
{
    // Once is enough: a stuck lock is not waited out twice on the way out.
    if (!FFinished) {
        FFinished = true;
        PostStore({});
    }
    // Waits even when no attempt was posted, since writes posted earlier may still be under way.
    return FWriter.Wait(FinishLimit());
}

std::chrono::milliseconds TStatisticsRecorder::FinishLimit() const
{
    // With the default patience of 2000 ms this gives 2 × 2000 + 1000 = 5000 ms.
    return 2 * FStore.Patience() + std::chrono::milliseconds(1000);
}

bool TStatisticsRecorder::PlayedBefore() const
{
    if (FCount == 0) {
        return false;
    }
    // A write for this very pattern has settled the answer once its standing is past psWaiting.
    // Otherwise, or when the last write was for another pattern, the view's list of counted keys
    // decides.
    if (FProgress.Serial == FSerial && FProgress.Standing != TPatternStanding::psWaiting) {
        return FProgress.Standing == TPatternStanding::psReplayed;
    }
    return FView.Patterns(FCount).Contains(FKey);
}

size_t TStatisticsRecorder::WaitingTries() const
{
    std::lock_guard lock(FWaitingLock);
    return FWaiting.size();
}

void TStatisticsRecorder::PostStore(std::function<void(TGameStatistics&)> more, std::function<void(bool stored)> done)
{
    // Shared between the two halves: the writer fills it and the second half reads it. No value
    // means nothing was written.
    auto stored = std::make_shared<std::optional<TStored>>();
    FWriter.Post([this, stored, more = std::move(more)] { *stored = Store(more); },
                 [this, stored, done = std::move(done)] {
                     if (*stored) {
                         Show(**stored);
                     }
                     if (done) {
                         done(stored->has_value());
                     }
                 });
}

std::optional<TStatisticsRecorder::TStored>
TStatisticsRecorder::Store(const std::function<void(TGameStatistics&)>& more)
{
    std::vector<TEndedTry> tries;
    {
        std::lock_guard lock(FWaitingLock);
        // A copy, so the lock is not held through the file work and the main thread can keep
        // adding tries meanwhile.
        tries = FWaiting;
    }
    if (tries.empty() && !more) {
        // Nothing to store and no extra change: no file is opened and no lock is taken.
        return std::nullopt;
    }
    // The progress moves on only with a file that was written.
    TPatternProgress progress = FStoredProgress;
    std::optional<TGameStatistics> written = FStore.Update([&](TGameStatistics& statistics) {
        for (const TEndedTry& ended : tries) {
            statistics.TryEnded(ended, progress);
        }
        if (more) {
            more(statistics);
        }
    });
    if (!written) {
        return std::nullopt;
    }
    {
        std::lock_guard lock(FWaitingLock);
        // Only those written: more may have ended meanwhile.
        FWaiting.erase(FWaiting.begin(), FWaiting.begin() + static_cast<std::ptrdiff_t>(tries.size()));
    }
    FStoredProgress = progress;
    return TStored{std::move(*written), progress};
}

void TStatisticsRecorder::Show(const TStored& stored)
{
    FView = stored.Statistics;
    FProgress = stored.Progress;
}
