#include "game/BoardView.h"

#include <cmath>

#include <QRegion>
#include <QTransform>

#include "game/BoardScale.h"

namespace {

// The next whole device pixel at or after `position`; a hair before a whole one is that one.
double WholePixelFrom(double position)
{
    return std::ceil(position - 1e-4);
}

} // namespace

void TBoardView::SetZoom(int zoom)
{
    FZoom = ClampZoom(zoom);
}

void TBoardView::SetDevicePixelRatio(double ratio)
{
    FRatio = std::isfinite(ratio) && ratio > 0 ? ratio : 1.0;
}

int TBoardView::Scale() const
{
    return DevicePixelsPerBoardPixel(FZoom, FRatio);
}

QSize TBoardView::FieldSize() const
{
    return {PlayFieldLength(BoardWidth, Scale(), FRatio), PlayFieldLength(BoardHeight, Scale(), FRatio)};
}

void TBoardView::Paint(QPainter& painter, const QImage& board, const QColor& margin) const
{
    const QTransform toDevice = painter.deviceTransform();
    // A rendering into a picture of another ratio than the screen's is scaled for that one.
    const bool scalesOnly = toDevice.type() <= QTransform::TxScale;
    const int scale = scalesOnly ? DevicePixelsPerBoardPixel(FZoom, toDevice.m11()) : Scale();
    const QPointF origin = toDevice.map(QPointF(0, 0));
    const QPoint start(static_cast<int>(WholePixelFrom(origin.x())), static_cast<int>(WholePixelFrom(origin.y())));

    painter.save();
    // From here on the painter speaks device pixels, so the board's place and size are
    // whole numbers and the copy scales each pixel by exactly Scale().
    painter.setTransform(toDevice.inverted() * painter.transform());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect target(start, board.size() * scale);
    painter.drawImage(target, board);

    const QRegion field(toDevice.mapRect(QRectF(QPointF(0, 0), QSizeF(FieldSize()))).toAlignedRect());
    const QRegion uncovered = field.subtracted(target);
    for (const QRect& strip : uncovered) {
        painter.fillRect(strip, margin);
    }
    painter.restore();
}

TPoint TBoardView::BoardPoint(const QPointF& position, const QPointF& fieldOrigin) const
{
    const QPointF origin = fieldOrigin * FRatio;
    const QPointF start(WholePixelFrom(origin.x()), WholePixelFrom(origin.y()));
    const QPointF fromStart = (fieldOrigin + position) * FRatio - start;
    const int scale = Scale();
    return {BoardPixelAt(fromStart.x(), scale), BoardPixelAt(fromStart.y(), scale)};
}
