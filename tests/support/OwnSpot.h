#pragma once

#include <cstdint>

#include "base/Types.h"
#include "game/GamePattern.h"

// A board spot that rectangle `index` covers and no other remaining one does, where a press
// takes that rectangle; `none` when it has no such spot.
inline TPoint OwnSpot(const TGamePattern& pattern, int32_t index, TPoint none = {-1, -1})
{
    for (int32_t y = 0; y < BoardHeight; ++y) {
        for (int32_t x = 0; x < BoardWidth; ++x) {
            if (pattern.IndexAt(x, y) == index && pattern.CoverCount(x, y) == 1) {
                return {x, y};
            }
        }
    }
    return none;
}
