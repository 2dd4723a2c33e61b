/*
 * Maps edge coordinates back to grid slots and checks a pattern for repeated areas.
 */
#include "game/GamePatternGrid.h"

std::optional<int32_t> TGridEdge::SlotOf(int32_t coordinate) const
{
    const int32_t offset = coordinate - Start;
    // A coordinate between slots has no slot: a left of 24 gives offset 8, not a multiple of 16.
    if (offset % Step != 0) {
        return std::nullopt;
    }
    const int32_t slot = offset / Step;
    return slot >= 0 && slot < GridSlots ? std::optional<int32_t>(slot) : std::nullopt;
}

bool HasEqualAreas(const std::vector<TRect>& rectangles)
{
    for (size_t a = 0; a < rectangles.size(); ++a) {
        for (size_t b = a + 1; b < rectangles.size(); ++b) {
            if (rectangles[a].Area() == rectangles[b].Area()) {
                return true;
            }
        }
    }
    return false;
}
