#include "game/GameStatistics.h"

#include <algorithm>
#include <limits>

namespace {

// Figures read from a file may already stand at the top; they stay there.
void Increment(int32_t& figure)
{
    if (figure < std::numeric_limits<int32_t>::max()) {
        ++figure;
    }
}

} // namespace

TCountStatistics& TGameStatistics::For(int32_t count)
{
    if (count < 1 || count > TGamePattern::MaxCount) {
        FNone = {};
        return FNone;
    }
    return FCounts[static_cast<size_t>(count - 1)];
}

const TCountStatistics& TGameStatistics::For(int32_t count) const
{
    static const TCountStatistics none;
    return count < 1 || count > TGamePattern::MaxCount ? none : FCounts[static_cast<size_t>(count - 1)];
}

void TGameStatistics::PatternStarted()
{
    FCounted = false;
    FSolved = false;
}

void TGameStatistics::TryEnded(int32_t count, int32_t tryNumber, int32_t misses)
{
    TCountStatistics& figures = For(count);
    const bool perfect = misses <= 0;
    if (!FCounted) {
        FCounted = true;
        Increment(figures.Played);
        // Only a first try decides the streak; a pattern first finished at a later try (the
        // earlier ones given up) broke it as surely as one finished with misses.
        if (perfect && tryNumber == 1) {
            Increment(figures.CurrentStreak);
            figures.BestStreak = std::max(figures.BestStreak, figures.CurrentStreak);
        } else {
            figures.CurrentStreak = 0;
        }
    }
    if (perfect && !FSolved) {
        FSolved = true;
        const int32_t column = std::clamp(tryNumber, 1, TCountStatistics::TryColumns) - 1;
        Increment(figures.SolvedAtTry[static_cast<size_t>(column)]);
    }
}
