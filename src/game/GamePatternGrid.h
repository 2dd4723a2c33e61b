#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/Types.h"

// The places a pattern's rectangles can have their edges: twelve per edge, slot 0 the
// outermost. Rights and bottoms mirror lefts and tops, so every rectangle keeps the block
// around the board's middle. The generator and the pattern codes both stand on this grid;
// a change here changes every pattern and every code.
inline constexpr int32_t GridSlots = 12;

struct TGridEdge {
    int32_t TRect::*Field;
    int32_t Start; // coordinate of slot 0
    int32_t Step;  // change from one slot to the next

    constexpr int32_t Coordinate(int32_t slot) const { return Start + Step * slot; }
    // The slot of `coordinate`, or none when it lies off the grid.
    std::optional<int32_t> SlotOf(int32_t coordinate) const;
};

// In the order the generator lays them: left, right, top, bottom.
inline constexpr std::array<TGridEdge, 4> GridEdges = {{
    {&TRect::left, 16, 16},
    {&TRect::right, 432, -16},
    {&TRect::top, 16, 12},
    {&TRect::bottom, 328, -12},
}};

// Whether two of `rectangles` have the same area, which no pattern may have: the player
// could not tell which of them is due.
bool HasEqualAreas(const std::vector<TRect>& rectangles);
