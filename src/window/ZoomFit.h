#pragma once

#include <QRect>
#include <QSize>

// The window's outer size with the board at `zoom` on a screen of `ratio` device pixels per
// logical pixel: the play field plus `around`, what the window adds to it (menu bar, frame).
QSize WindowSizeAt(int zoom, double ratio, const QSize& around);

// The largest level whose window fits into `available`; 1 at least, where even that is too
// big, since the game must show somehow.
int LargestFittingZoom(const QSize& available, double ratio, const QSize& around);

// Where a window of `frame` goes so that as much of it as can lies inside `available`: moved
// back in across the right and bottom edges first, then across the left and top ones.
QPoint KeptInside(const QRect& frame, const QRect& available);
