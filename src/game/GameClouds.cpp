/*
 * Keeps the cloud positions in FPoints and paints them: SetCount grows or trims the list, Scatter
 * moves every cloud, and each new place costs two random draws, y before x, inside the board.
 */
#include "game/GameClouds.h"

#include <algorithm>

#include "base/Random.h"
#include "game/SpriteSheet.h"

TPoint TGameClouds::RandomPoint()
{
    const int32_t y = RandomDraw() % BoardHeight;
    const int32_t x = RandomDraw() % BoardWidth;
    return TPoint{x, y};
}

int32_t TGameClouds::Count() const
{
    return static_cast<int32_t>(FPoints.size());
}

void TGameClouds::SetCount(int32_t n)
{
    n = std::clamp(n, int32_t{0}, MaxCount);
    while (Count() < n) {
        FPoints.push_back(RandomPoint());
    }
    if (Count() > n) {
        FPoints.resize(static_cast<size_t>(n));
    }
}

void TGameClouds::Scatter()
{
    for (TPoint& p : FPoints) {
        p = RandomPoint();
    }
}

void TGameClouds::Clear()
{
    SetCount(0);
}

void TGameClouds::Draw(TCanvas& canvas, const TImageList& images) const
{
    if (!FVisible) {
        return;
    }
    // A cloud is two pictures side by side, centred on its point.
    for (const TPoint& p : FPoints) {
        // The left picture ends at the point and the right one starts there, both raised half a
        // sprite so the point sits at their vertical middle.
        images.Draw(canvas, p.x - SpriteSize, p.y - SpriteSize / 2, siCloudLeft, true);
        images.Draw(canvas, p.x, p.y - SpriteSize / 2, siCloudRight, true);
    }
}
