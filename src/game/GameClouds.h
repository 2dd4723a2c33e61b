#pragma once

#include <cstdint>
#include <vector>

#include "base/Types.h"
#include "drawing/Canvas.h"
#include "drawing/ImageList.h"

// The clouds that each retry of a pattern adds and scatters over the board, hiding parts
// of it. They are kept and moved whether or not they are shown. Fields are open to the
// play field and the main window.
class TGameClouds {
public:
    TGameClouds() = default;
    virtual ~TGameClouds() = default;

    int32_t Count() const;
    // Brings the number of clouds to n, clamped into 0 to MaxCount: new clouds get random
    // places (two draws each) at the end; fewer keeps the first ones where they are.
    void SetCount(int32_t n);
    // Every cloud to a new random place, first to last: two draws per cloud.
    void Scatter();
    void Clear();
    // Each cloud in order, later ones over earlier ones; nothing while FVisible is false.
    void Draw(TCanvas& canvas, const TImageList& images) const;

    bool FVisible = true;
    std::vector<TPoint> FPoints;

    static constexpr int32_t MaxCount = 32;

private:
    // The y draw comes first.
    static TPoint RandomPoint();
};
