#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRegion>
#include <QSize>

#include "base/Types.h"

// How the board reaches the screen and how the pointer finds its way back: every board
// pixel becomes the same whole square of device pixels, whatever the zoom and the screen's
// scaling, and a position on the play field maps back to the board pixel drawn there.
class TBoardView {
public:
    // Both are kept in range: the zoom in MinZoom..MaxZoom, a ratio that is no positive
    // number counts as 1.
    void SetZoom(int zoom);
    void SetDevicePixelRatio(double ratio);

    int Zoom() const { return FZoom; }
    // Device pixels per side of one board pixel.
    int Scale() const;
    // The play field's size in logical pixels; at zoom 1 on an unscaled screen, the board's.
    QSize FieldSize() const;

    // Draws the board with its top-left corner on the first whole device pixel of the
    // field, each board pixel a whole square of device pixels without smoothing, for
    // whatever device the painter paints on; what of the field the board leaves uncovered
    // gets `margin`.
    void Paint(QPainter& painter, const QImage& board, const QColor& margin) const;
    // The same for `area` of the field only, in its logical pixels (a paint event's region):
    // each board pixel there is drawn whole and exactly as the whole field's painting draws
    // it, and nothing of the board elsewhere is touched.
    void Paint(QPainter& painter, const QImage& board, const QColor& margin, const QRegion& area) const;

    // The part of the field, in its logical pixels, that holds every device pixel of the
    // board pixels in `board`; `fieldOrigin` as for BoardPoint. What a change of those board
    // pixels asks the window system to paint again.
    QRegion FieldArea(const QRegion& board, const QPointF& fieldOrigin) const;

    // The board pixel under `position`, in the field's logical coordinates, as Paint draws
    // it on the screen; `fieldOrigin` is where the field sits in its window, in logical
    // pixels, which decides where its first whole device pixel is.
    TPoint BoardPoint(const QPointF& position, const QPointF& fieldOrigin) const;

private:
    int FZoom = 1;
    double FRatio = 1.0;
};
