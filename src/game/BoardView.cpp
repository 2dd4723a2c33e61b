#include "game/BoardView.h"

#include <cmath>

#include <QRegion>
#include <QTransform>

#include "game/BoardScale.h"

namespace {

constexpr double Slack = 1e-4;
// Above this many pieces a changed area is taken as its bounding rectangle.
constexpr int MaxPieces = 64;

// The next whole device pixel at or after `position`; a hair before a whole one is that one.
double WholePixelFrom(double position)
{
    return std::ceil(position - Slack);
}

bool IsWhole(double ratio)
{
    return std::abs(ratio - std::round(ratio)) < Slack;
}

// The board pixels that hold any of `device`, device pixels counted from the board's first.
QRect BoardPixelsUnder(const QRect& device, int scale)
{
    return QRect(QPoint(device.left() / scale, device.top() / scale), QPoint(device.right() / scale, device.bottom() / scale));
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
    Paint(painter, board, margin, QRegion(QRect(QPoint(0, 0), FieldSize())));
}

void TBoardView::Paint(QPainter& painter, const QImage& board, const QColor& margin, const QRegion& area) const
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
    const QRect field = toDevice.mapRect(QRectF(QPointF(0, 0), QSizeF(FieldSize()))).toAlignedRect();
    for (const QRect& part : area) {
        const QRect wanted = toDevice.mapRect(QRectF(part)).toAlignedRect() & field;
        const QRect onBoard = wanted & target;
        if (!onBoard.isEmpty()) {
            // Whole board pixels, each where the whole board's copy puts it.
            const QRect source = BoardPixelsUnder(onBoard.translated(-start), scale);
            painter.drawImage(QRect(start + source.topLeft() * scale, source.size() * scale), board, source);
        }
        for (const QRect& strip : QRegion(wanted).subtracted(target)) {
            painter.fillRect(strip, margin);
        }
    }
    painter.restore();
}

QRegion TBoardView::FieldArea(const QRegion& board, const QPointF& fieldOrigin) const
{
    const int scale = Scale();
    if (IsWhole(FRatio)) {
        // The field's origin is a whole device pixel, so a board pixel is a square of
        // logical pixels right at the field's corner.
        const int side = scale / static_cast<int>(std::round(FRatio));
        return QTransform::fromScale(side, side).map(board);
    }
    const QPointF start(WholePixelFrom(fieldOrigin.x() * FRatio), WholePixelFrom(fieldOrigin.y() * FRatio));
    const auto logical = [&](int boardX, int boardY) { return (start + QPointF(boardX, boardY) * scale) / FRatio - fieldOrigin; };
    // Many pieces make a slow union; their bounding rectangle is then about as small.
    const QRegion pieces = board.rectCount() > MaxPieces ? QRegion(board.boundingRect()) : board;
    QRegion area;
    for (const QRect& r : pieces) {
        const QPointF topLeft = logical(r.left(), r.top());
        const QPointF bottomRight = logical(r.right() + 1, r.bottom() + 1);
        // The window system rounds a logical area to device pixels its own way; a logical
        // pixel more on each side keeps every device pixel of these board pixels inside.
        area += QRect(QPoint(static_cast<int>(std::floor(topLeft.x())) - 1, static_cast<int>(std::floor(topLeft.y())) - 1),
            QPoint(static_cast<int>(std::ceil(bottomRight.x())), static_cast<int>(std::ceil(bottomRight.y()))));
    }
    return area;
}

TPoint TBoardView::BoardPoint(const QPointF& position, const QPointF& fieldOrigin) const
{
    const QPointF origin = fieldOrigin * FRatio;
    const QPointF start(WholePixelFrom(origin.x()), WholePixelFrom(origin.y()));
    const QPointF fromStart = (fieldOrigin + position) * FRatio - start;
    const int scale = Scale();
    return {BoardPixelAt(fromStart.x(), scale), BoardPixelAt(fromStart.y(), scale)};
}
