/*
 * Checks TImageList, which cuts a 4 x 4 sheet into 2 x 2 pictures and draws them. FromSheet takes
 * cells left to right and then top to bottom, up to the count asked for and only as many whole
 * cells as fit, and makes each pixel either fully opaque or fully transparent. Draw puts the
 * opaque pixels of one picture onto a canvas, clipped at every edge, and draws nothing for a bad
 * index.
 */
#include <gtest/gtest.h>

#include <climits>

#include "drawing/Bitmap.h"
#include "drawing/ImageList.h"

namespace {

constexpr QRgb Opaque = 0xFF0000FF;      // blue
// After cutting, alpha 0x40 counts as transparent and alpha 0xC0 as opaque, so the cut-off lies
// between the two.
constexpr QRgb Faint = 0x40FF0000;       // mostly transparent red
constexpr QRgb Solid = 0xC000FF00;       // mostly opaque green

// Three 2 x 2 cells on a 4 x 4 sheet: cell 0 with one transparent pixel, cell 1 with a
// faint and a solid pixel, the others empty.
QImage Sheet()
{
    QImage sheet(4, 4, QImage::Format_ARGB32);
    sheet.fill(0u);
    sheet.setPixel(0, 0, Opaque);
    sheet.setPixel(1, 0, Opaque);
    sheet.setPixel(0, 1, Opaque);
    sheet.setPixel(2, 0, Faint);
    sheet.setPixel(3, 1, Solid);
    // (1,2) lies in cell 2, the first cell of the second row, because cells run along a row before
    // moving to the next.
    sheet.setPixel(1, 2, Opaque);
    return sheet;
}

} // namespace

TEST(ImageListTest, CutsCellsInRowOrderWithOneBitTransparency)
{
    const TImageList list = TImageList::FromSheet(Sheet(), 3, 2, 2);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Picture(0).pixel(1, 0), Opaque);
    EXPECT_EQ(qAlpha(list.Picture(0).pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(list.Picture(1).pixel(0, 0)), 0);
    // The mostly opaque green keeps its colour, and its alpha rises to FF.
    EXPECT_EQ(list.Picture(1).pixel(1, 1), 0xFF00FF00u);
    EXPECT_EQ(list.Picture(2).pixel(1, 0), Opaque);
    // Indexes 3 and -1 lie outside the three cells and give a null image.
    EXPECT_TRUE(list.Picture(3).isNull());
    EXPECT_TRUE(list.Picture(-1).isNull());
}

TEST(ImageListTest, TakesOnlyWholeCells)
{
    // A 4 x 4 sheet holds four 2 x 2 cells, one 3 x 3 cell and no cell 5 wide, whatever count is
    // asked for; a zero cell size or a negative count gives none.
    EXPECT_EQ(TImageList::FromSheet(Sheet(), 10, 2, 2).Count(), 4);
    EXPECT_EQ(TImageList::FromSheet(Sheet(), 10, 3, 3).Count(), 1);
    EXPECT_EQ(TImageList::FromSheet(Sheet(), 10, 5, 2).Count(), 0);
    EXPECT_EQ(TImageList::FromSheet(Sheet(), 2, 0, 2).Count(), 0);
    EXPECT_EQ(TImageList::FromSheet(Sheet(), -1, 2, 2).Count(), 0);
    EXPECT_EQ(TImageList::FromSheet(QImage(), 2, 2, 2).Count(), 0);
}

TEST(ImageListTest, DrawReplacesOpaqueAndLeavesTransparentPixels)
{
    const TImageList list = TImageList::FromSheet(Sheet(), 3, 2, 2);
    TBitmap bitmap(4, 4);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clYellow;
    canvas.FillRect(TRect{0, 0, 4, 4});

    list.Draw(canvas, 1, 1, 0);
    EXPECT_EQ(canvas.Pixel(1, 1), FromQRgb(Opaque));
    EXPECT_EQ(canvas.Pixel(2, 1), FromQRgb(Opaque));
    EXPECT_EQ(canvas.Pixel(1, 2), FromQRgb(Opaque));
    // (2,2) falls on the cell's transparent pixel (1,1), so the yellow beneath shows through.
    EXPECT_EQ(canvas.Pixel(2, 2), clYellow);
    EXPECT_EQ(canvas.Pixel(0, 0), clYellow);
    EXPECT_EQ(canvas.Pixel(3, 3), clYellow);

    // Twice at one place is the same as once; a bad index draws nothing.
    const QImage once = bitmap.Image().copy();
    // Opaque pixels replace what is below them, so drawing the same cell at the same place again
    // changes nothing.
    list.Draw(canvas, 1, 1, 0);
    list.Draw(canvas, 0, 0, 7);
    list.Draw(canvas, 0, 0, -1);
    EXPECT_EQ(bitmap.Image(), once);
}

TEST(ImageListTest, DrawClipsAtEveryEdgeAndFarAway)
{
    const TImageList list = TImageList::FromSheet(Sheet(), 3, 2, 2);
    struct Case {
        int32_t x;
        int32_t y;
        TColor at00;  // canvas pixel (0, 0) afterwards
        TColor at33;  // canvas pixel (3, 3) afterwards
    };
    // Cell 0's opaque pixels are (0,0), (1,0) and (0,1), and (1,1) is transparent; the offset
    // decides which of them lands on (0,0) or (3,3). At (-1,0), cell pixel (1,0) lands on (0,0);
    // at (-2,0), none does.
    const Case cases[] = {
        {-1, -1, clYellow, clYellow},    // only the transparent pixel lands on the canvas
        {-1, 0, FromQRgb(Opaque), clYellow},
        {3, 3, clYellow, FromQRgb(Opaque)},
        {INT32_MAX, INT32_MAX, clYellow, clYellow},
        {INT32_MIN, INT32_MIN, clYellow, clYellow},
        {INT32_MAX, 0, clYellow, clYellow},
        {-2, 0, clYellow, clYellow},
    };
    for (const Case& c : cases) {
        TBitmap bitmap(4, 4);
        bitmap.Canvas().Brush.Color = clYellow;
        bitmap.Canvas().FillRect(TRect{0, 0, 4, 4});
        // The extreme positions must not overflow while the visible part is worked out.
        list.Draw(bitmap.Canvas(), c.x, c.y, 0);
        EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), c.at00) << c.x << "," << c.y;
        EXPECT_EQ(bitmap.Canvas().Pixel(3, 3), c.at33) << c.x << "," << c.y;
    }
}
