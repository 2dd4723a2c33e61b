#pragma once

#include <cstdint>
#include <vector>

#include "base/Types.h"
#include "game/GamePatternGrid.h"

class TCanvas;
class TImageList;

// The puzzle itself: a pattern of rectangles that all contain the board's middle, with
// pairwise different areas, and the working copy a try removes them from. Fields are open
// to the play field and the main window, which read and write them directly.
class TGamePattern {
public:
    TGamePattern() = default;
    virtual ~TGamePattern() = default;

    void Clear();
    void Generate();
    void StartTry();
    void RemoveAt(int32_t index);
    int32_t IndexAt(int32_t x, int32_t y) const;
    uint8_t CoverCount(int32_t x, int32_t y) const;
    bool HasFreeCorner(int32_t index) const;
    int32_t ExpectedIndex() const;
    int32_t RemainingCount() const;
    bool HasPattern() const;

    // Paints the whole board for a try in progress or finished: field, remaining
    // rectangles, status icon and, once the board is empty, the result bubble. Draws
    // nothing before the first try.
    void Draw(TCanvas& canvas, const TImageList& images) const;
    // A two-pixel frame along the inside of rect, yellow when selected, else green.
    void DrawFrame(TCanvas& canvas, const TRect& rect, bool selected) const;
    // A flower on each corner of rect, the highlighted one when selected.
    void DrawCorners(TCanvas& canvas, const TImageList& images, const TRect& rect, bool selected) const;

    int32_t FCount = 6;
    std::vector<TRect> FRectangles;
    std::vector<TRect> FRemaining;
    int32_t FSelected = -1;
    int32_t FTryCount = 0;
    int32_t FMissCount = 0;

    // Each rectangle takes a slot of its own on every edge of the grid.
    static constexpr int32_t MaxCount = GridSlots;

private:
    void AssignCoordinates();
};
