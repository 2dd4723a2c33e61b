/*
 * Works out the window size at a zoom level from the board's scaled size plus the surrounding
 * frame, picks the largest level whose window fits the available area, and moves a frame back
 * inside that area.
 */
#include "app/ZoomFit.h"

#include <algorithm>

#include "game/BoardScale.h"
#include "platform/Types.h"

QSize WindowSizeAt(int zoom, double ratio, const QSize& around)
{
    const int scale = DevicePixelsPerBoardPixel(zoom, ratio);
    return QSize(PlayFieldLength(BoardWidth, scale, ratio), PlayFieldLength(BoardHeight, scale, ratio)) + around;
}

int LargestFittingZoom(const QSize& available, double ratio, const QSize& around)
{
    // Tries levels from MaxZoom downwards; MinZoom is returned without a test, so the smallest
    // level is used even when it does not fit.
    for (int zoom = MaxZoom; zoom > MinZoom; --zoom) {
        const QSize size = WindowSizeAt(zoom, ratio, around);
        if (size.width() <= available.width() && size.height() <= available.height()) {
            return zoom;
        }
    }
    return MinZoom;
}

QPoint KeptInside(const QRect& frame, const QRect& available)
{
    // The right edge is applied first and the left edge last, so a frame wider than the area is
    // aligned to its left. With the area from 0 to 999, a frame 300 wide at left 800 moves to 700.
    const int left = std::max(std::min(frame.left(), available.right() + 1 - frame.width()), available.left());
    const int top = std::max(std::min(frame.top(), available.bottom() + 1 - frame.height()), available.top());
    return {left, top};
}
