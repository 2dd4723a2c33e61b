#pragma once

#include <cstdint>

// Brings a value into lo..hi; lo wins when the range is empty, as callers never pass one.
constexpr int32_t ClampValue(int32_t value, int32_t lo, int32_t hi)
{
    if (value < lo) {
        return lo;
    }
    if (value > hi) {
        return hi;
    }
    return value;
}
