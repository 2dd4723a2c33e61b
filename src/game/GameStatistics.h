#pragma once

#include <array>
#include <cstdint>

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

// The figures of every rectangle count, and the progress of the pattern on the board. A
// pattern counts once one of its tries ends; later tries can still put it into a column.
class TGameStatistics {
public:
    // Counts outside 1..12 have no figures; this answers them with an empty set that no
    // one keeps, so a stray count can never write past the table.
    TCountStatistics& For(int32_t count);
    const TCountStatistics& For(int32_t count) const;

    // A new pattern is on the board (or none): its tries are counted afresh.
    void PatternStarted();
    // A try of the pattern on the board has ended: `count` rectangles, try number `tryNumber`
    // of that pattern (from 1), with `misses` misses.
    void TryEnded(int32_t count, int32_t tryNumber, int32_t misses);

private:
    std::array<TCountStatistics, TGamePattern::MaxCount> FCounts{};
    TCountStatistics FNone;
    bool FCounted = false;
    bool FSolved = false;
};
