/*
 * Checks TCanvas drawing on a 40 x 30 bitmap painted grey, mostly by comparing the set of non-grey
 * pixels with the set a rectangle should cover. Paint resets the background between cases, Painted
 * collects the changed pixels and Cells lists the pixels of a half-open rectangle, so most checks
 * reduce to comparing two sets. Cases cover fills and frames under clipping and extreme
 * coordinates, rounded rectangles, font metrics, text cells, scaled and overlapping copies, a
 * canvas with no picture, and the TColor to QRgb conversion.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include <climits>
#include <set>
#include <string>

#include "drawing/Bitmap.h"
#include "drawing/Canvas.h"
#include "support/TestPictures.h"

namespace {

// TColor keeps red in the low byte and blue in the third, the reverse of QRgb; ColorTest at the
// end checks the swap.
constexpr TColor Red = 0x000000FF;
constexpr TColor Blue = 0x00FF0000;
constexpr TColor Grey = 0x00808080;

class CanvasTest : public testing::Test {
protected:
    // Every test starts on an all-grey bitmap, so any pixel that is not grey was drawn by the
    // test.
    CanvasTest() : bitmap(40, 30) { Paint(Grey); }

    // Repaints the background; the brush keeps its colour.
    void Paint(TColor color)
    {
        // The brush is saved and restored so that a test can set it once and still repaint between
        // checks, as the FrameRect test does with red.
        const TColor brush = canvas().Brush.Color;
        canvas().Brush.Color = color;
        canvas().FillRect(TRect{0, 0, 40, 30});
        canvas().Brush.Color = brush;
    }
    TCanvas& canvas() { return bitmap.Canvas(); }
    TColor At(int x, int y) const { return bitmap.Canvas().Pixel(x, y); }

    // Pixels of the whole bitmap that differ from the background.
    std::set<std::pair<int, int>> Painted() const
    {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                if (At(x, y) != Grey) {
                    out.insert({x, y});
                }
            }
        }
        return out;
    }

    TBitmap bitmap;
};

// Rows run from top to bottom-1 and columns from left to right-1, so an empty or inverted
// rectangle gives no cells; {5,5,5,9}, for example, has no columns.
std::set<std::pair<int, int>> Cells(const TRect& r)
{
    std::set<std::pair<int, int>> out;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            out.insert({x, y});
        }
    }
    return out;
}

} // namespace

TEST_F(CanvasTest, FillRectCoversLeftTopButNotRightBottom)
{
    struct Case {
        TRect rect;
        TRect expected;
    };
    // Each case pairs the rectangle asked for with the part of the 40 x 30 canvas it should paint
    // after clipping; the INT32 limits check that extreme coordinates still clip correctly.
    const Case cases[] = {
        {{5, 6, 9, 8}, {5, 6, 9, 8}},
        {{-3, -2, 2, 1}, {0, 0, 2, 1}},              // off the top-left
        {{38, 28, 60, 90}, {38, 28, 40, 30}},        // off the bottom-right
        {{INT32_MIN, INT32_MIN, INT32_MAX, 1}, {0, 0, 40, 1}},
        {{9, 5, 5, 9}, {}},                          // inverted
        {{5, 5, 5, 9}, {}},                          // no width
        {{50, 5, 60, 9}, {}},                        // wholly off
    };
    for (const Case& c : cases) {
        Paint(Grey);
        canvas().Brush.Color = Red;
        canvas().FillRect(c.rect);
        EXPECT_EQ(Painted(), Cells(c.expected)) << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
        // Besides which pixels changed, every expected pixel must be exactly the brush colour, not
        // a blend.
        for (const auto& [x, y] : Cells(c.expected)) {
            ASSERT_EQ(At(x, y), Red);
        }
    }
}

TEST_F(CanvasTest, FrameRectIsOnePixelJustInside)
{
    canvas().Brush.Color = Red;
    canvas().FrameRect(TRect{4, 5, 10, 9});
    // A 6 x 4 frame minus its 4 x 2 inside leaves a one-pixel ring of 24 - 8 = 16 pixels.
    std::set<std::pair<int, int>> expected = Cells({4, 5, 10, 9});
    for (const auto& cell : Cells({5, 6, 9, 8})) {
        expected.erase(cell);
    }
    EXPECT_EQ(Painted(), expected);

    // Too thin to have an inside: the frame fills it.
    Paint(Grey);
    canvas().FrameRect(TRect{4, 5, 5, 9});
    EXPECT_EQ(Painted(), Cells({4, 5, 5, 9}));

    Paint(Grey);
    // Left greater than right paints nothing, not even a one-pixel edge.
    canvas().FrameRect(TRect{9, 5, 4, 9});
    EXPECT_TRUE(Painted().empty());
}

TEST_F(CanvasTest, RoundRectStaysInsideItsBoxWithRoundedCorners)
{
    canvas().Pen.Color = Red;
    canvas().Brush.Color = Blue;
    // The pen draws the outline and the brush fills the inside; the right and bottom coordinates
    // are exclusive, as with FillRect.
    canvas().RoundRect(5, 4, 35, 26, 8, 6);
    SaveTestPicture(bitmap, "canvas_roundrect");

    // Extent: columns 5 to 34, rows 4 to 25.
    std::set<std::pair<int, int>> painted = Painted();
    for (const auto& [x, y] : painted) {
        ASSERT_TRUE(x >= 5 && x <= 34 && y >= 4 && y <= 25) << x << "," << y;
    }
    EXPECT_EQ(At(20, 4), Red);
    EXPECT_EQ(At(20, 25), Red);
    EXPECT_EQ(At(5, 15), Red);
    EXPECT_EQ(At(34, 15), Red);
    EXPECT_EQ(At(20, 15), Blue);
    EXPECT_EQ(At(6, 15), Blue);

    // The corners are cut alike at all four sides.
    for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 4; ++dx) {
            const TColor c = At(5 + dx, 4 + dy);
            EXPECT_EQ(At(34 - dx, 4 + dy), c);
            EXPECT_EQ(At(5 + dx, 25 - dy), c);
            EXPECT_EQ(At(34 - dx, 25 - dy), c);
        }
    }
    // With an 8 x 6 ellipse, the top row starts two pixels in and the left column two rows down,
    // so (5,4) and (6,4) stay grey while (7,4) and (5,6) are outline.
    EXPECT_EQ(At(5, 4), Grey);
    EXPECT_EQ(At(6, 4), Grey);
    EXPECT_EQ(At(7, 4), Red);
    EXPECT_EQ(At(5, 6), Red);

    // The outline is closed: no inside pixel touches the outside.
    for (const auto& [x, y] : painted) {
        // Every fill pixel needs all four neighbours painted, so a gap in the outline that lets
        // the fill touch grey fails here.
        if (At(x, y) == Blue) {
            EXPECT_TRUE(painted.count({x - 1, y}) && painted.count({x + 1, y}) && painted.count({x, y - 1})
                && painted.count({x, y + 1}));
        }
    }
}

TEST_F(CanvasTest, RoundRectEdgeCases)
{
    canvas().Pen.Color = Red;
    canvas().Brush.Color = Blue;

    // A zero corner ellipse gives square corners, and outline and fill together cover exactly the
    // 10 x 6 box.
    canvas().RoundRect(5, 4, 15, 10, 0, 0); // square corners
    EXPECT_EQ(At(5, 4), Red);
    EXPECT_EQ(At(14, 9), Red);
    EXPECT_EQ(Painted(), Cells({5, 4, 15, 10}));

    Paint(Grey);
    canvas().RoundRect(15, 4, 5, 10, 8, 6); // inverted
    EXPECT_TRUE(Painted().empty());

    Paint(Grey);
    // Even with a huge corner ellipse, (19,5) on the right column (right - 1 = 19) is outline and
    // (5,5) further in is fill.
    canvas().RoundRect(-10, -10, 20, 20, 1000, 1000); // ellipse larger than the box, off the edge
    EXPECT_EQ(At(5, 5), Blue);
    EXPECT_EQ(At(19, 5), Red);

    Paint(Grey);
    // A box spanning the whole int range must not overflow; the canvas lies deep inside it and
    // gets only fill.
    canvas().RoundRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 8, 6);
    EXPECT_EQ(At(0, 0), Blue);
}

TEST_F(CanvasTest, BoardFontResolvesToABoldFaceOfTheRightSize)
{
    // The checks use ranges rather than exact values, since the measured sizes depend on the font
    // the name resolves to.
    canvas().Font.Name = "Arial";
    canvas().Font.Height = -17;
    canvas().Font.Bold = false;
    const int regular = canvas().TextWidth("Quillory");
    canvas().Font.Bold = true;
    const int bold = canvas().TextWidth("Quillory");
    const int height = canvas().TextHeight("Quillory");

    EXPECT_GT(bold, regular);
    EXPECT_GE(bold, 50);
    EXPECT_LE(bold, 80);
    // The cell holds the 17-pixel characters plus their leading.
    EXPECT_GE(height, 18);
    EXPECT_LE(height, 22);
    EXPECT_EQ(canvas().TextWidth(""), 0);

    // A positive height is the whole cell.
    canvas().Font.Height = 20;
    EXPECT_LE(canvas().TextHeight("x"), 20);
    EXPECT_GE(canvas().TextHeight("x"), 17);
}

TEST_F(CanvasTest, TextOutWritesInTwoColoursOnItsCell)
{
    canvas().Font.Height = -17;
    canvas().Font.Bold = true;
    canvas().Font.Color = Red;
    canvas().Brush.Color = Blue;
    const std::string text = "Hi";
    const int w = canvas().TextWidth(text);
    const int h = canvas().TextHeight(text);
    // Only exact red or blue is accepted inside the TextWidth x TextHeight cell at (3,2), so
    // glyphs must be drawn without blended edges, and no pixel outside the cell may change.
    canvas().TextOut(3, 2, text);
    SaveTestPicture(bitmap, "canvas_textout");

    int red = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inCell = x >= 3 && x < 3 + w && y >= 2 && y < 2 + h;
            const TColor c = At(x, y);
            if (inCell) {
                ASSERT_TRUE(c == Red || c == Blue) << x << "," << y;
                red += c == Red;
            } else {
                ASSERT_EQ(c, Grey) << x << "," << y;
            }
        }
    }
    // More than 20 red pixels shows that glyphs were drawn, not only the cell's background.
    EXPECT_GT(red, 20);
}

TEST_F(CanvasTest, TextRectFillsItsRectAndClipsTheText)
{
    canvas().Font.Height = -17;
    canvas().Font.Bold = true;
    canvas().Font.Color = Red;
    canvas().Brush.Color = Blue;
    const TRect rect{5, 5, 25, 25};
    // Starts left of the rectangle and runs past its right side.
    canvas().TextRect(rect, -12, 6, "WWWWWW");
    SaveTestPicture(bitmap, "canvas_textrect");

    int redInside = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const TColor c = At(x, y);
            // The whole rectangle is filled even where no letter falls, and nothing outside it
            // changes.
            if (rect.Contains(x, y)) {
                ASSERT_TRUE(c == Red || c == Blue);
                redInside += c == Red;
            } else {
                ASSERT_EQ(c, Grey) << x << "," << y;
            }
        }
    }
    EXPECT_GT(redInside, 20);
    // Letters reach both sides of the rectangle.
    bool leftEdge = false;
    bool rightEdge = false;
    for (int y = 5; y < 25; ++y) {
        leftEdge |= At(5, y) == Red;
        rightEdge |= At(24, y) == Red;
    }
    EXPECT_TRUE(leftEdge);
    EXPECT_TRUE(rightEdge);

    // Text far off the rectangle still fills it.
    Paint(Grey);
    // An extreme origin must not overflow: the text lands nowhere near the canvas, so only the
    // fill shows.
    canvas().TextRect(rect, INT32_MAX - 3, INT32_MIN, "far away");
    EXPECT_EQ(Painted(), Cells(rect));
}

TEST_F(CanvasTest, CopyRectCopiesScalesAndClips)
{
    TBitmap source(4, 2);
    source.Canvas().Brush.Color = Red;
    source.Canvas().FillRect(TRect{0, 0, 2, 2});
    source.Canvas().Brush.Color = Blue;
    source.Canvas().FillRect(TRect{2, 0, 4, 2});

    // At the same size the copy is pixel for pixel: the red left half goes to columns 10 and 11
    // and the blue right half to columns 12 and 13.
    canvas().CopyRect(TRect{10, 10, 14, 12}, source.Canvas(), TRect{0, 0, 4, 2});
    EXPECT_EQ(Painted(), Cells({10, 10, 14, 12}));
    EXPECT_EQ(At(11, 11), Red);
    EXPECT_EQ(At(12, 10), Blue);

    // Twice the size: every source pixel becomes a 2 x 2 block.
    Paint(Grey);
    // Stretched from 4 x 2 to 8 x 4, destination x reads source x/2: column 3 reads red column 1,
    // column 4 reads blue column 2, and column 8 is past the destination.
    canvas().CopyRect(TRect{0, 0, 8, 4}, source.Canvas(), TRect{0, 0, 4, 2});
    EXPECT_EQ(At(3, 3), Red);
    EXPECT_EQ(At(4, 0), Blue);
    EXPECT_EQ(At(7, 3), Blue);
    EXPECT_EQ(At(8, 0), Grey);

    // Source pixels off the source leave the destination alone; off the canvas is dropped.
    Paint(Grey);
    // Both rectangles are 6 x 3, so there is no scaling. Source columns -2 and -1 and row 2 lie
    // off the source, and destination row 30 lies off the canvas, which leaves columns 0 to 3 of
    // rows 28 and 29.
    canvas().CopyRect(TRect{-2, 28, 4, 31}, source.Canvas(), TRect{-2, 0, 4, 3});
    EXPECT_EQ(Painted(), Cells({0, 28, 4, 30}));
}

TEST_F(CanvasTest, CopyRectWithinOneCanvasReadsTheOldPixels)
{
    canvas().Brush.Color = Red;
    canvas().FillRect(TRect{0, 0, 4, 1});
    // The destination overlaps the source: a pixel-by-pixel copy would smear red along.
    canvas().CopyRect(TRect{2, 0, 8, 1}, canvas(), TRect{0, 0, 6, 1});
    EXPECT_EQ(At(5, 0), Red);
    EXPECT_EQ(At(6, 0), Grey);
    EXPECT_EQ(At(7, 0), Grey);
}

TEST(CanvasWithoutImage, DrawsNothingAndAnswersOffCanvas)
{
    TCanvas canvas;
    canvas.FillRect(TRect{0, 0, 10, 10});
    canvas.RoundRect(0, 0, 10, 10, 4, 4);
    canvas.TextOut(0, 0, "x");
    // A canvas made without a bitmap has width 0, and every drawing call on it does nothing.
    EXPECT_EQ(canvas.Width(), 0);
    EXPECT_EQ(canvas.Pixel(0, 0), clInvalid);

    TBitmap bitmap(3, 3);
    // Reads just outside either edge answer clInvalid rather than fail, while (0,2) is in range
    // and still the initial white.
    EXPECT_EQ(bitmap.Canvas().Pixel(-1, 0), clInvalid);
    EXPECT_EQ(bitmap.Canvas().Pixel(3, 0), clInvalid);
    EXPECT_EQ(bitmap.Canvas().Pixel(0, 2), clWhite);
}

TEST(ColorTest, ConvertsBetweenTheTwoByteOrders)
{
    // The three colour bytes swap order, C0,80,40 becoming 40,80,C0, and the alpha is set to FF.
    EXPECT_EQ(ToQRgb(0x00C08040), 0xFF4080C0u);
    EXPECT_EQ(FromQRgb(0xFF4080C0u), 0x00C08040u);
    EXPECT_EQ(FromQRgb(ToQRgb(clYellow)), clYellow);
    EXPECT_EQ(ToQRgb(0x7F000000), 0xFF000000u); // the top byte carries no colour
}
