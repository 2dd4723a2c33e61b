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
    switch (progress.Standing) {
    case TPatternStanding::psWaiting:
        if (patterns.Contains(ended.Key)) {
            progress.Standing = TPatternStanding::psReplayed;
        } else {
            progress.Standing = TPatternStanding::psCounted;
            CountPattern(ended, figures, patterns);
        }
        break;
    case TPatternStanding::psCounted:
        if (TCountedPatterns::TEntry* entry = patterns.Find(ended.Key); entry != nullptr && entry->Open &&
                                                                       ended.Misses <= 0) {
            entry->Open = false;
            Solved(figures, ended.TryNumber);
        }
        break;
    case TPatternStanding::psReplayed:
        break;
    }
}

void TGameStatistics::Reset(int32_t count)
{
    For(count) = {};
    Patterns(count).CloseAll();
}
