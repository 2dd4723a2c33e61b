#include "storage/StatisticsRecorder.h"

#include <optional>
#include <utility>

TStatisticsRecorder::TStatisticsRecorder(TGameStatistics& view, TStatisticsStore store)
    : FView(view), FStore(std::move(store))
{
}

TStatisticsRecorder::~TStatisticsRecorder()
{
    if (!FWaiting.empty()) {
        Store({});
    }
}

void TStatisticsRecorder::PatternStarted(int32_t count, uint64_t key)
{
    ++FSerial;
    FCount = count;
    FKey = key;
}

void TStatisticsRecorder::PatternCleared()
{
    PatternStarted(0, 0);
}

bool TStatisticsRecorder::TryEnded(int32_t tryNumber, int32_t misses)
{
    FWaiting.push_back({FSerial, FCount, FKey, tryNumber, misses});
    return Store({});
}

bool TStatisticsRecorder::Reset(int32_t count)
{
    return Store([count](TGameStatistics& statistics) { statistics.Reset(count); });
}

void TStatisticsRecorder::Refresh()
{
    if (FWaiting.empty() || !Store({})) {
        FStore.Load(FView);
    }
}

bool TStatisticsRecorder::PlayedBefore() const
{
    if (FCount == 0) {
        return false;
    }
    if (FProgress.Serial == FSerial && FProgress.Standing != TPatternStanding::psWaiting) {
        return FProgress.Standing == TPatternStanding::psReplayed;
    }
    return FView.Patterns(FCount).Contains(FKey);
}

bool TStatisticsRecorder::Store(const std::function<void(TGameStatistics&)>& more)
{
    // The progress moves on only with a file that was written.
    TPatternProgress progress = FProgress;
    std::optional<TGameStatistics> stored = FStore.Update([&](TGameStatistics& statistics) {
        for (const TEndedTry& ended : FWaiting) {
            statistics.TryEnded(ended, progress);
        }
        if (more) {
            more(statistics);
        }
    });
    if (!stored) {
        return false;
    }
    FView = std::move(*stored);
    FProgress = progress;
    FWaiting.clear();
    return true;
}
