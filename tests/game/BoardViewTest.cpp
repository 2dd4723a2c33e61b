#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QImage>
#include <QPainter>

#include "game/BoardScale.h"
#include "game/BoardView.h"

namespace {

const QColor Margin(10, 20, 30);
const QRgb Untouched = qRgb(250, 0, 0x40); // the board's pixels all have 0x80 in blue

// A board whose every pixel tells where it came from.
QImage CodedBoard()
{
    QImage board(BoardWidth, BoardHeight, QImage::Format_RGB32);
    for (int y = 0; y < BoardHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(board.scanLine(y));
        for (int x = 0; x < BoardWidth; ++x) {
            line[x] = qRgb(x & 0xFF, y & 0xFF, 0x80 | (x >> 8) | ((y >> 8) << 1));
        }
    }
    return board;
}

TPoint Decode(QRgb pixel)
{
    return {qRed(pixel) | ((qBlue(pixel) & 1) << 8), qGreen(pixel) | (((qBlue(pixel) >> 1) & 1) << 8)};
}

struct TCase {
    double ratio;
    int zoom;
    QPointF origin; // where the field sits in its window, logical pixels
};

// The field painted where a window would hold it, in device pixels of the given ratio.
class TPaintedField {
public:
    explicit TPaintedField(const TCase& c) : FCase(c)
    {
        FView.SetZoom(c.zoom);
        FView.SetDevicePixelRatio(c.ratio);
        const QSizeF logical = QSizeF(FView.FieldSize()) + QSizeF(c.origin.x() + 2, c.origin.y() + 2);
        FImage = QImage((logical * c.ratio).toSize(), QImage::Format_RGB32);
        FImage.fill(Untouched);
        FImage.setDevicePixelRatio(c.ratio);
        QPainter painter(&FImage);
        painter.translate(c.origin);
        FView.Paint(painter, CodedBoard(), Margin);
    }

    // The first whole device pixel of the field, where the board must start.
    QPoint Start() const
    {
        return {static_cast<int>(std::ceil(FCase.origin.x() * FCase.ratio - 1e-9)),
                static_cast<int>(std::ceil(FCase.origin.y() * FCase.ratio - 1e-9))};
    }

    TCase FCase;
    TBoardView FView;
    QImage FImage;
};

const TCase Cases[] = {
    {1.0, 1, {0, 0}},    {1.0, 2, {0, 23}},   {1.0, 4, {0, 0}},   {2.0, 1, {0, 23}},  {2.0, 3, {0, 0}},
    {1.25, 1, {0, 25}},  {1.25, 2, {3, 27}},  {1.25, 4, {0, 25}}, {1.5, 1, {0, 25}},  {1.5, 3, {1, 23}},
    {1.75, 1, {0, 25}},  {1.75, 2, {0, 26}},
};

} // namespace

// Every board pixel must come out as the same whole square, starting on a whole device
// pixel, however the screen scales: a 2-pixel line is then always 2 squares wide.
TEST(BoardViewTest, EveryBoardPixelIsTheSameWholeSquare)
{
    for (const TCase& c : Cases) {
        SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << ", zoom " << c.zoom << ", field at "
                                        << c.origin.x() << "," << c.origin.y());
        const TPaintedField field(c);
        const int scale = DevicePixelsPerBoardPixel(c.zoom, c.ratio);
        ASSERT_EQ(field.FView.Scale(), scale);
        const QPoint start = field.Start();
        const QRect board(start, QSize(BoardWidth, BoardHeight) * scale);
        ASSERT_TRUE(field.FImage.rect().contains(board));
        int wrong = 0;
        for (int y = board.top(); y <= board.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(field.FImage.constScanLine(y));
            for (int x = board.left(); x <= board.right(); ++x) {
                const TPoint expected{(x - start.x()) / scale, (y - start.y()) / scale};
                if (Decode(line[x]) != expected && ++wrong <= 3) {
                    ADD_FAILURE() << "device pixel " << x << "," << y << " shows board pixel " << Decode(line[x]).x
                                  << "," << Decode(line[x]).y;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        // The field's spare device pixels next to the board get the margin, nothing of the board.
        for (const QPoint next : {QPoint(board.right() + 1, board.top()), QPoint(board.left(), board.bottom() + 1)}) {
            const QRgb pixel = field.FImage.pixel(next);
            EXPECT_TRUE(pixel == Margin.rgb() || pixel == Untouched) << Decode(pixel).x << "," << Decode(pixel).y;
        }
    }
}

TEST(BoardViewTest, AtOneOnAnUnscaledScreenTheFieldIsTheBoardUnchanged)
{
    TBoardView view;
    EXPECT_EQ(view.FieldSize(), QSize(BoardWidth, BoardHeight));
    QImage screen(BoardWidth, BoardHeight, QImage::Format_RGB32);
    screen.fill(Untouched);
    QPainter painter(&screen);
    view.Paint(painter, CodedBoard(), Margin);
    painter.end();
    EXPECT_EQ(screen, CodedBoard());
}

// A press on any device pixel finds the board pixel that was drawn on it.
TEST(BoardViewTest, PositionsMapBackToTheBoardPixelDrawnThere)
{
    for (const TCase& c : Cases) {
        SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << ", zoom " << c.zoom);
        const TPaintedField field(c);
        const QPoint start = field.Start();
        const int scale = field.FView.Scale();
        const QPoint devices[] = {start, start + QPoint(scale - 1, scale - 1), start + QPoint(scale, 0),
                                  start + QPoint(223 * scale + scale / 2, 171 * scale),
                                  start + QPoint(448 * scale - 1, 344 * scale - 1)};
        for (const QPoint& device : devices) {
            // What the window system reports for a pointer on that device pixel.
            const QPointF position = QPointF(device) / c.ratio - c.origin;
            EXPECT_EQ(field.FView.BoardPoint(position, c.origin), Decode(field.FImage.pixel(device)))
                << "device pixel " << device.x() << "," << device.y();
        }
        // Before the board's first device pixel lies no board pixel.
        const TPoint before = field.FView.BoardPoint(QPointF(start - QPoint(1, 1)) / c.ratio - c.origin, c.origin);
        EXPECT_EQ(before.x, -1);
        EXPECT_EQ(before.y, -1);
    }
}

TEST(BoardViewTest, ZoomAndRatioAreKeptInRange)
{
    struct Case {
        int zoom;
        double ratio;
        int keptZoom;
        QSize field;
    } cases[] = {
        {0, 1.0, 1, {448, 344}}, {7, 1.0, 4, {1792, 1376}}, {2, -2.0, 2, {896, 688}}, {2, 0.0, 2, {896, 688}},
    };
    for (const Case& c : cases) {
        TBoardView view;
        view.SetZoom(c.zoom);
        view.SetDevicePixelRatio(c.ratio);
        EXPECT_EQ(view.Zoom(), c.keptZoom);
        EXPECT_EQ(view.FieldSize(), c.field);
    }
}

// The screen's scaling is rounded to a whole ratio (1 up to 150 %, 2 from 175 % to 200 %), so
// the field is exactly the zoomed board and every device pixel of it shows the board: no
// margin, no strip.
TEST(BoardViewTest, AtAWholeRatioTheFieldIsExactlyTheZoomedBoard)
{
    for (const double ratio : {1.0, 2.0}) {
        for (int zoom = 1; zoom <= 4; ++zoom) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", zoom " << zoom);
            TBoardView view;
            view.SetZoom(zoom);
            view.SetDevicePixelRatio(ratio);
            ASSERT_EQ(view.FieldSize(), QSize(BoardWidth, BoardHeight) * zoom);
            ASSERT_EQ(view.Scale(), static_cast<int>(ratio) * zoom);

            QImage field(view.FieldSize() * ratio, QImage::Format_RGB32);
            field.fill(Untouched);
            field.setDevicePixelRatio(ratio);
            QPainter painter(&field);
            view.Paint(painter, CodedBoard(), Margin);
            painter.end();
            const QPoint corner(field.width() - 1, field.height() - 1);
            EXPECT_EQ(Decode(field.pixel(corner)), (TPoint{BoardWidth - 1, BoardHeight - 1}));
            int notBoard = 0;
            for (int y = 0; y < field.height(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(field.constScanLine(y));
                notBoard += static_cast<int>(std::count_if(line, line + field.width(), [](QRgb pixel) {
                    return pixel == Untouched || pixel == Margin.rgb();
                }));
            }
            EXPECT_EQ(notBoard, 0);
        }
    }
}

namespace {

// The coded board with the board pixels of `changed` given other colours.
QImage ChangedBoard(const QRegion& changed)
{
    QImage board = CodedBoard();
    for (const QRect& r : changed) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                board.setPixel(x, y, board.pixel(x, y) ^ 0x00FFFF7Fu);
            }
        }
    }
    return board;
}

// Paints `board` over `field` as a paint event for `area` would: the painter clipped to it.
void PaintArea(QImage& field, const TCase& c, const TBoardView& view, const QImage& board, const QRegion& area)
{
    QPainter painter(&field);
    painter.translate(c.origin);
    painter.setClipRegion(area);
    view.Paint(painter, board, Margin, area);
}

} // namespace

// A change of some board pixels repaints the field's area for them, and the field then looks
// exactly as if it had been painted whole, however the screen scales.
TEST(BoardViewTest, PaintingTheAreaOfAChangeLooksLikePaintingTheWholeField)
{
    QRegion changed;
    for (const QRect& r : {QRect(0, 0, 1, 1), QRect(100, 50, 24, 24), QRect(440, 336, 8, 8), QRect(223, 171, 3, 5),
             QRect(301, 7, 1, 200)}) {
        changed += r;
    }
    const QImage after = ChangedBoard(changed);
    for (const TCase& c : Cases) {
        SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << ", zoom " << c.zoom << ", field at "
                                        << c.origin.x() << "," << c.origin.y());
        TPaintedField field(c);
        const TPaintedField whole(c);
        PaintArea(field.FImage, c, field.FView, after, field.FView.FieldArea(changed, c.origin));

        QImage expected = whole.FImage;
        PaintArea(expected, c, whole.FView, after, QRect(QPoint(0, 0), whole.FView.FieldSize()));
        EXPECT_EQ(field.FImage, expected);
    }
}

TEST(BoardViewTest, TheAreaOfAChangeIsTheZoomedBoardPixelsOnAWholeRatio)
{
    const QRegion changed = QRegion(10, 20, 8, 8) + QRegion(30, 20, 8, 16);
    for (const double ratio : {1.0, 2.0}) {
        for (int zoom = 1; zoom <= 4; ++zoom) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", zoom " << zoom);
            TBoardView view;
            view.SetZoom(zoom);
            view.SetDevicePixelRatio(ratio);
            const QRegion expected = QRegion(10 * zoom, 20 * zoom, 8 * zoom, 8 * zoom)
                + QRegion(30 * zoom, 20 * zoom, 8 * zoom, 16 * zoom);
            EXPECT_TRUE(view.FieldArea(changed, QPointF(0, 23)).xored(expected).isEmpty());
        }
    }
}
