#include "window/ZoomFit.h"

#include <algorithm>
#include <cstdint>

#include "base/Types.h"
#include "game/BoardScale.h"

QSize WindowSizeAt(int zoom, double ratio, const QSize& around)
{
    const int scale = DevicePixelsPerBoardPixel(zoom, ratio);
    return QSize(PlayFieldLength(BoardWidth, scale, ratio), PlayFieldLength(BoardHeight, scale, ratio)) + around;
}

int LargestFittingZoom(const QSize& available, double ratio, const QSize& around)
{
    for (int zoom = MaxZoom; zoom > MinZoom; --zoom) {
        const QSize size = WindowSizeAt(zoom, ratio, around);
        if (size.width() <= available.width() && size.height() <= available.height()) {
            return zoom;
        }
    }
    return MinZoom;
}

namespace {

// One axis of KeptInside, from the rectangles' edges (last pixels included). In 64 bits:
// edges anywhere in the 32-bit range give lengths and differences beyond it. The result lies
// between the frame's start and the area's start, so it fits in 32 bits again.
int KeptInsideOnAxis(int frameFirst, int frameLast, int areaFirst, int areaLast)
{
    const int64_t length = int64_t{frameLast} - frameFirst + 1;
    const int64_t start = std::max(std::min(int64_t{frameFirst}, int64_t{areaLast} + 1 - length), int64_t{areaFirst});
    return static_cast<int>(start);
}

} // namespace

QPoint KeptInside(const QRect& frame, const QRect& available)
{
    return {KeptInsideOnAxis(frame.left(), frame.right(), available.left(), available.right()),
            KeptInsideOnAxis(frame.top(), frame.bottom(), available.top(), available.bottom())};
}
