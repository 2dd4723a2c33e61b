#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "base/Types.h"

// The pattern of the day: every player gets the same one on the same calendar date, made
// from the date alone, without the network and without the game's random source. Its
// generator is written out here in full (SplitMix64 and integer arithmetic only), so the
// pattern of a date stays the same across versions, compilers and platforms; the tests pin
// a table of them. Changing anything here breaks every shared result line.

// Monday 4 rectangles, rising by one a day to Sunday's 10.
int32_t DailyCount(std::chrono::year_month_day date);

// The pattern of `date`, in the order generating lays rectangles; it follows every rule a
// generated pattern follows. `date` must be a valid date.
std::vector<TRect> DailyPattern(std::chrono::year_month_day date);

// SplitMix64: a 64-bit state stepped by a fixed odd constant and mixed
// into each output. Only unsigned wrap-around arithmetic, which C++ defines exactly.
class TSplitMix64 {
public:
    explicit TSplitMix64(uint64_t seed) : FState(seed) {}
    uint64_t Next();
    // A value from 0 to bound - 1 (bound > 0); the remainder's slight bias stays, as part of
    // what the pinned patterns are.
    uint32_t Below(uint32_t bound) { return static_cast<uint32_t>(Next() % bound); }

private:
    uint64_t FState;
};
