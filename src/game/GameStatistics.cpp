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

bool HasFigures(int32_t count)
{
    return count >= 1 && count <= TGamePattern::MaxCount;
}

void Solved(TCountStatistics& figures, int32_t tryNumber)
{
    const int32_t column = std::clamp(tryNumber, 1, TCountStatistics::TryColumns) - 1;
    Increment(figures.SolvedAtTry[static_cast<size_t>(column)]);
}

void CountPattern(const TEndedTry& ended, TCountStatistics& figures, TCountedPatterns& patterns)
{
    const bool perfect = ended.Misses <= 0;
    Increment(figures.Played);
    // Only a first try decides the streak; a pattern first finished at a later try (the
    // earlier ones given up) broke it as surely as one finished with misses.
    if (perfect && ended.TryNumber == 1) {
        Increment(figures.CurrentStreak);
        figures.BestStreak = std::max(figures.BestStreak, figures.CurrentStreak);
    } else {
        figures.CurrentStreak = 0;
    }
    if (perfect) {
        Solved(figures, ended.TryNumber);
    }
    patterns.Add(ended.Key, !perfect);
}

// A later try of a pattern counted unsolved; the file says whether it is still open, since a
// reset may have closed it meanwhile.
void SolveLater(const TEndedTry& ended, TCountStatistics& figures, TCountedPatterns& patterns)
{
    TCountedPatterns::TEntry* entry = patterns.Find(ended.Key);
    if (ended.Misses <= 0 && entry != nullptr && entry->Open) {
        entry->Open = false;
        Solved(figures, ended.TryNumber);
    }
}

} // namespace

TCountStatistics& TGameStatistics::For(int32_t count)
{
    if (!HasFigures(count)) {
        FNoFigures = {};
        return FNoFigures;
    }
    return FCounts[static_cast<size_t>(count - 1)];
}

const TCountStatistics& TGameStatistics::For(int32_t count) const
{
    static const TCountStatistics none;
    return HasFigures(count) ? FCounts[static_cast<size_t>(count - 1)] : none;
}

TCountedPatterns& TGameStatistics::Patterns(int32_t count)
{
    if (!HasFigures(count)) {
        FNoPatterns.Clear();
        return FNoPatterns;
    }
    return FPatterns[static_cast<size_t>(count - 1)];
}

const TCountedPatterns& TGameStatistics::Patterns(int32_t count) const
{
    static const TCountedPatterns none;
    return HasFigures(count) ? FPatterns[static_cast<size_t>(count - 1)] : none;
}

void TGameStatistics::TryEnded(const TEndedTry& ended, TPatternProgress& progress)
{
    if (progress.Serial != ended.Serial) {
        progress = {ended.Serial, TPatternStanding::psWaiting};
    }
    if (!HasFigures(ended.Count)) {
        return;
    }
    TCountStatistics& figures = For(ended.Count);
    TCountedPatterns& patterns = Patterns(ended.Count);
    if (progress.Standing == TPatternStanding::psWaiting) {
        const bool playedBefore = patterns.Contains(ended.Key);
        progress.Standing = playedBefore ? TPatternStanding::psReplayed : TPatternStanding::psCounted;
        if (!playedBefore) {
            CountPattern(ended, figures, patterns);
        }
    } else if (progress.Standing == TPatternStanding::psCounted) {
        SolveLater(ended, figures, patterns);
    }
}

void TGameStatistics::Reset(int32_t count)
{
    For(count) = {};
    Patterns(count).CloseAll();
}
