#include "game/FrameChanges.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The changed tiles of one band of rows, as runs of tile columns in pixels: left, right.
using TRuns = std::vector<std::pair<int, int>>;

TRuns ChangedRuns(const QImage& last, const QImage& frame, int top, int bottom)
{
    const int width = frame.width();
    const int tiles = (width + TFrameChanges::TileSize - 1) / TFrameChanges::TileSize;
    const int bytesPerPixel = frame.depth() / 8;
    std::vector<bool> changed(static_cast<size_t>(tiles), false);
    const size_t rowBytes = static_cast<size_t>(width) * bytesPerPixel;
    for (int y = top; y < bottom; ++y) {
        const uchar* was = last.constScanLine(y);
        const uchar* is = frame.constScanLine(y);
        // Most rows of a frame are as they were: one comparison settles them.
        if (std::memcmp(was, is, rowBytes) == 0) {
            continue;
        }
        for (int t = 0; t < tiles; ++t) {
            if (changed[static_cast<size_t>(t)]) {
                continue;
            }
            const int left = t * TFrameChanges::TileSize;
            const int pixels = std::min(TFrameChanges::TileSize, width - left);
            const size_t at = static_cast<size_t>(left) * bytesPerPixel;
            changed[static_cast<size_t>(t)] = std::memcmp(was + at, is + at, static_cast<size_t>(pixels) * bytesPerPixel) != 0;
        }
    }
    TRuns runs;
    for (int t = 0; t < tiles; ++t) {
        if (!changed[static_cast<size_t>(t)]) {
            continue;
        }
        const int left = t * TFrameChanges::TileSize;
        const int right = std::min(width, left + TFrameChanges::TileSize);
        if (!runs.empty() && runs.back().second == left) {
            runs.back().second = right;
        } else {
            runs.emplace_back(left, right);
        }
    }
    return runs;
}

} // namespace

QRegion TFrameChanges::Take(const QImage& frame)
{
    if (FLast.isNull() || FLast.size() != frame.size() || FLast.format() != frame.format()) {
        // A deep copy: the frame's owner goes on drawing into its own.
        FLast = frame.copy();
        return frame.isNull() ? QRegion() : QRegion(frame.rect());
    }
    // Bands of one tile row each; a band with the same runs as the one above lengthens it,
    // so the rectangles come out in the order and shape QRegion keeps them in.
    std::vector<QRect> rects;
    TRuns above;
    size_t aboveFirst = 0;
    const size_t rowBytes = static_cast<size_t>(frame.width()) * (frame.depth() / 8);
    for (int top = 0; top < frame.height(); top += TileSize) {
        const int bottom = std::min(frame.height(), top + TileSize);
        TRuns runs = ChangedRuns(FLast, frame, top, bottom);
        if (!runs.empty() && runs == above && rects.back().bottom() + 1 == top) {
            for (size_t i = aboveFirst; i < rects.size(); ++i) {
                rects[i].setBottom(bottom - 1);
            }
        } else {
            aboveFirst = rects.size();
            for (const auto& [left, right] : runs) {
                rects.emplace_back(left, top, right - left, bottom - top);
            }
        }
        if (!runs.empty()) {
            for (int y = top; y < bottom; ++y) {
                std::memcpy(FLast.scanLine(y), frame.constScanLine(y), rowBytes);
            }
        }
        above = std::move(runs);
    }
    QRegion changed;
    changed.setRects(rects.data(), static_cast<int>(rects.size()));
    return changed;
}
