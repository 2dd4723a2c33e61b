#pragma once

#include <array>
#include <cstdint>

#include "game/CountedPatterns.h"
#include "game/GamePattern.h"

// What the game remembers of the patterns played with one rectangle count.
struct TCountStatistics {
    static constexpr int32_t TryColumns = 5; // tries 1, 2, 3, 4, and 5 or later

    int32_t Played = 0;
    // Patterns first solved without a miss at try 1, 2, 3, 4, 5 or later; a pattern never
    // solved without a miss is only played.
    std::array<int32_t, TryColumns> SolvedAtTry{};
    // Patterns in a row solved without a miss at their first try.
    int32_t CurrentStreak = 0;
    int32_t BestStreak = 0;

    friend bool operator==(const TCountStatistics&, const TCountStatistics&) = default;
};

// One try of a pattern that has ended, as one copy of the game saw it.
struct TEndedTry {
    // Which pattern of this copy's run it belongs to: a code played twice is two patterns here.
    uint64_t Serial = 0;
    int32_t Count = 0; // the pattern's own rectangle count
    uint64_t Key = 0;  // PatternKey of the pattern
    int32_t TryNumber = 1;
    int32_t Misses = 0;
};

enum class TPatternStanding {
    psWaiting,  // no try of it has been counted yet
    psCounted,  // its first ended try counted it
    psReplayed, // it had been counted before, so none of its tries count
};

// How far one copy of the game has counted the pattern on its board.
struct TPatternProgress {
    uint64_t Serial = 0;
    TPatternStanding Standing = TPatternStanding::psWaiting;
};

// The figures of every rectangle count and the patterns they counted: what the statistics
// file holds. A pattern counts once, at the first try of it that ends anywhere; later tries
// of the copy that counted it can still put it into a column.
class TGameStatistics {
public:
    // Counts outside 1..12 have no figures; these answer them with an empty set that no one
    // keeps, so a stray count can never write past the table.
    TCountStatistics& For(int32_t count);
    const TCountStatistics& For(int32_t count) const;
    TCountedPatterns& Patterns(int32_t count);
    const TCountedPatterns& Patterns(int32_t count) const;

    // Adds `ended` as if it had ended after everything these figures hold. `progress` is the
    // ending copy's account of that pattern; a try of another pattern than it follows starts
    // it afresh.
    void TryEnded(const TEndedTry& ended, TPatternProgress& progress);

    // Clears the figures of `count`. Its patterns stay counted, and none of them can still
    // put itself into a column, since the figures it was played into are gone.
    void Reset(int32_t count);

    friend bool operator==(const TGameStatistics& a, const TGameStatistics& b)
    {
        return a.FCounts == b.FCounts && a.FPatterns == b.FPatterns;
    }

private:
    std::array<TCountStatistics, TGamePattern::MaxCount> FCounts{};
    std::array<TCountedPatterns, TGamePattern::MaxCount> FPatterns{};
    TCountStatistics FNoFigures;
    TCountedPatterns FNoPatterns;
};
