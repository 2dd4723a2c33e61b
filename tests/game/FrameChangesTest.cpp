/*
 * Checks that TFrameChanges::Take returns, for each frame it is handed, the region made of the
 * fixed-size tiles whose pixels differ from the frame it took before. The first frame, and any
 * frame of a new size or format, comes back whole, and handing over the same frame again gives an
 * empty region. Expected regions are built tile by tile with TileAt and compared with SameArea, so
 * the tests do not depend on how Take splits its region into rectangles.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include <QImage>
#include <QRegion>

#include "game/FrameChanges.h"

namespace {

// Read from the class, so the expected tiles follow whatever tile size it uses.
constexpr int Tile = TFrameChanges::TileSize;

QImage Frame(int width, int height)
{
    QImage frame(width, height, QImage::Format_RGB32);
    frame.fill(qRgb(0, 192, 0));
    return frame;
}

// The tile holding (x, y), cut to the frame.
QRect TileAt(const QImage& frame, int x, int y)
{
    // Rounding x and y down to a multiple of Tile gives the tile's corner; intersecting with the
    // frame trims the tiles of the last column and row, as for (44, 20) in the 45 x 21 frame.
    return QRect(x / Tile * Tile, y / Tile * Tile, Tile, Tile) & frame.rect();
}

testing::AssertionResult SameArea(const QRegion& actual, const QRegion& expected)
{
    // The xor holds whatever lies in exactly one of the two regions, so it is empty only when both
    // cover the same pixels, however each is split into rectangles.
    const QRegion differ = actual.xored(expected);
    if (differ.isEmpty()) {
        return testing::AssertionSuccess();
    }
    const QRect r = differ.boundingRect();
    return testing::AssertionFailure() << "the areas differ within " << r.x() << "," << r.y() << " "
                                       << r.width() << "x" << r.height();
}

} // namespace

TEST(FrameChangesTest, FindsTheTilesThatChanged)
{
    struct Case {
        const char* name;
        std::vector<QPoint> changed;
    };
    // 45 x 21: the last column and row of tiles are cut short.
    const Case cases[] = {
        {"nothing", {}},
        {"one pixel", {{9, 3}}},
        {"two pixels of one tile", {{8, 0}, {15, 7}}},
        {"tiles side by side", {{7, 7}, {8, 7}}},
        {"tiles above each other", {{3, 7}, {3, 8}}},
        {"the cut-short corner", {{44, 20}}},
        {"apart in one band, and below", {{0, 0}, {30, 2}, {16, 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage frame = Frame(45, 21);
        TFrameChanges changes;
        // With no earlier frame to compare against, Take reports the whole frame.
        ASSERT_TRUE(SameArea(changes.Take(frame), frame.rect())) << "the first frame is all new";
        QRegion expected;
        for (const QPoint& p : c.changed) {
            frame.setPixel(p, qRgb(255, 255, 0));
            expected += TileAt(frame, p.x(), p.y());
        }
        EXPECT_TRUE(SameArea(changes.Take(frame), expected));
        // The same image again must give nothing, which shows Take keeps the frame it was just
        // given as the one to compare against.
        EXPECT_TRUE(changes.Take(frame).isEmpty()) << "the changed frame is now the last one";
    }
}

TEST(FrameChangesTest, ANewSizeOrFormatIsAllNew)
{
    TFrameChanges changes;
    changes.Take(Frame(16, 16));
    const QImage wider = Frame(24, 16);
    EXPECT_TRUE(SameArea(changes.Take(wider), wider.rect()));
    const QImage other = wider.convertToFormat(QImage::Format_ARGB32);
    EXPECT_TRUE(SameArea(changes.Take(other), other.rect()));
    // A null image has no pixels, so nothing can have changed in it.
    EXPECT_TRUE(changes.Take(QImage()).isEmpty());
}

// Many scattered changes over many frames: every changed pixel is inside, and every tile
// inside holds a changed pixel.
TEST(FrameChangesTest, CoversEveryChangeAndNothingElse)
{
    std::mt19937 random(7);
    QImage frame = Frame(448, 344);
    TFrameChanges changes;
    changes.Take(frame);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const QImage before = frame.copy();
        const int count = static_cast<int>(random() % 30);
        QRegion tiles;
        for (int i = 0; i < count; ++i) {
            const int x = static_cast<int>(random() % 448);
            const int y = static_cast<int>(random() % 344);
            frame.setPixel(x, y, qRgb(static_cast<int>(random() % 256), 0, 0));
            // A drawn red can equal what the pixel already holds, so only pixels that really
            // differ from the copy add their tile.
            if (frame.pixel(x, y) != before.pixel(x, y)) {
                tiles += TileAt(frame, x, y);
            }
        }
        EXPECT_TRUE(SameArea(changes.Take(frame), tiles));
    }
}
