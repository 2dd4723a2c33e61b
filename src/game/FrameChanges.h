#pragma once

#include <QImage>
#include <QRegion>

// What of the board a new frame changed, found by comparing it with the frame taken before
// in square tiles: a tile counts as changed when any of its pixels differs. Comparing the
// pictures, rather than following what the game moved, finds every change however it came
// about (a blink, a press, an option switched between two ticks) and nothing for a frame
// that came out the same. It keeps one copy of the board.
class TFrameChanges {
public:
    // Board pixels per side of a tile: it divides both sides of the board, and at 4x a tile
    // is still a small square of the screen.
    static constexpr int TileSize = 8;

    // The tiles in which `frame` differs from the frame taken last, in the frame's pixels;
    // the whole frame the first time and when the size or format changed. `frame` becomes
    // the frame taken last.
    QRegion Take(const QImage& frame);

private:
    QImage FLast;
};
