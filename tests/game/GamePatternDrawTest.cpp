#include <gtest/gtest.h>

#include <string>

#include "game/GameColors.h"
#include "game/GamePattern.h"
#include "game/GameScreen.h"
#include "game/SpriteSheet.h"
#include "support/TestPictures.h"

namespace {

constexpr TColor PaleYellow = RGBColor(255, 255, 128);
constexpr TColor Orange = RGBColor(255, 128, 0);
constexpr TColor Brown = RGBColor(128, 64, 0);
constexpr TColor Pink = RGBColor(255, 128, 192);

// Two overlapping rectangles and a third inside both, all around the middle.
const TRect Wide{32, 100, 416, 244};
const TRect Tall{112, 28, 336, 316};
const TRect Small{176, 150, 272, 196};

class PatternDrawTest : public testing::Test {
protected:
    static void SetUpTestSuite() { sheet = new TImageList(LoadSpriteSheet()); }
    static void TearDownTestSuite()
    {
        delete sheet;
        sheet = nullptr;
    }

    PatternDrawTest()
    {
        pattern.FRectangles = {Wide, Tall, Small};
        pattern.FRemaining = pattern.FRectangles;
        pattern.FTryCount = 1;
    }

    TCanvas& canvas() { return screen.FBitmap->Canvas(); }
    TColor At(int x, int y) { return canvas().Pixel(x, y); }
    void Draw(const char* picture)
    {
        pattern.Draw(canvas(), *sheet);
        SaveTestPicture(*screen.FBitmap, picture);
    }
    // Columns of row y, from x = 0, in which the colour differs from the field.
    std::pair<int, int> NonFieldSpan(int y)
    {
        int first = -1, last = -1;
        for (int x = 4; x < 444; ++x) {
            if (At(x, y) != clFieldGreen) {
                if (first < 0) {
                    first = x;
                }
                last = x;
            }
        }
        return {first, last};
    }
    bool AnyPixel(TColor colour)
    {
        for (int y = 0; y < 344; ++y) {
            for (int x = 0; x < 448; ++x) {
                if (At(x, y) == colour) {
                    return true;
                }
            }
        }
        return false;
    }

    static TImageList* sheet;
    TGameScreen screen;
    TGamePattern pattern;
};

TImageList* PatternDrawTest::sheet = nullptr;

} // namespace

TEST_F(PatternDrawTest, DrawsNothingBeforeTheFirstTry)
{
    canvas().Brush.Color = Pink;
    canvas().FillRect(TRect{0, 0, 448, 344});
    for (int32_t tries : {0, -1}) {
        pattern.FTryCount = tries;
        pattern.Draw(canvas(), *sheet);
        EXPECT_FALSE(AnyPixel(clFieldGreen));
        EXPECT_EQ(At(224, 172), Pink);
    }
}

TEST_F(PatternDrawTest, InPlayWithoutSelection)
{
    Draw("board_in_play");
    // White border of 4 columns and 3 rows around the field.
    EXPECT_EQ(At(3, 50), clWhite);
    EXPECT_EQ(At(4, 50), clFieldGreen);
    EXPECT_EQ(At(444, 50), clWhite);
    EXPECT_EQ(At(443, 50), clFieldGreen);
    EXPECT_EQ(At(200, 2), clWhite);
    EXPECT_EQ(At(200, 3), clFieldGreen);
    EXPECT_EQ(At(200, 341), clWhite);
    EXPECT_EQ(At(200, 340), clFieldGreen);

    // Two-pixel green frames inside each rectangle, lime within, field outside.
    EXPECT_EQ(At(31, 180), clFieldGreen);
    EXPECT_EQ(At(32, 180), clGreen);
    EXPECT_EQ(At(33, 180), clGreen);
    EXPECT_EQ(At(34, 180), clLime);
    EXPECT_EQ(At(414, 180), clGreen);
    EXPECT_EQ(At(415, 180), clGreen);
    EXPECT_EQ(At(416, 180), clFieldGreen);
    EXPECT_EQ(At(250, 29), clGreen);
    EXPECT_EQ(At(250, 30), clLime);
    // Every frame lies over every fill: Wide's frame crosses Tall's inside.
    EXPECT_EQ(At(150, 100), clGreen);
    EXPECT_EQ(At(150, 243), clGreen);

    // Flowers: the centre sits on the corner, the right and bottom ones three pixels in.
    EXPECT_EQ(At(32, 100), PaleYellow);
    EXPECT_EQ(At(416 - 3, 100), PaleYellow);
    EXPECT_EQ(At(32, 244 - 3), PaleYellow);
    EXPECT_EQ(At(416 - 2, 244 - 2), PaleYellow);
    EXPECT_EQ(At(32 + 2, 100 - 1), Orange);

    // Closed chest in the middle: its clasp.
    EXPECT_EQ(At(212 + 10, 160 + 13), Orange);
    EXPECT_EQ(At(212 + 5, 160 + 8), clYellow);
}

TEST_F(PatternDrawTest, SelectionIsDrawnOverEverythingElse)
{
    // The first rectangle is drawn first in index order; as the selection it must end on top.
    pattern.FSelected = 0;
    Draw("board_selected");
    EXPECT_EQ(At(32, 180), clYellow);
    EXPECT_EQ(At(150, 100), clYellow); // crosses Tall's frame and inside
    EXPECT_EQ(At(112, 101), clYellow); // where Tall's green frame crosses it
    EXPECT_EQ(At(112, 150), clGreen);
    // Its flowers are the highlighted ones; the others stay orange.
    EXPECT_EQ(At(32 + 2, 100 - 1), clYellow);
    EXPECT_EQ(At(112 + 2, 28 - 1), Orange);
}

TEST_F(PatternDrawTest, SelectedFlowersLieOverOthers)
{
    // Tall's lower-left flower and one of a neighbour at nearly the same corner overlap.
    const TRect neighbour{114, 100, 300, 318};
    pattern.FRectangles = {Tall, neighbour};
    pattern.FRemaining = pattern.FRectangles;
    pattern.FSelected = 0;
    Draw("board_selected_overlap");
    // A pixel where both flowers have petals; the neighbour's orange one comes later in
    // index order, the selected one after all.
    EXPECT_EQ(At(101 + 14, 302 + 12), clYellow);
}

TEST_F(PatternDrawTest, BadSelectionHighlightsNothing)
{
    for (int32_t selected : {3, 100}) {
        pattern.FSelected = selected;
        pattern.Draw(canvas(), *sheet);
        EXPECT_EQ(At(32, 180), clGreen);
    }
}

TEST_F(PatternDrawTest, MissesShowOnlyOnceTheBoardIsEmpty)
{
    pattern.FRemaining = {Wide};
    pattern.FMissCount = 2;
    Draw("board_in_play_with_misses");
    EXPECT_EQ(At(212 + 10, 160 + 13), Orange); // still the closed chest
    EXPECT_EQ(At(224, 130), clLime);           // no bubble
}

TEST_F(PatternDrawTest, PerfectTryShowsEveryFlowerTheCakeAndGood)
{
    pattern.FRemaining.clear();
    Draw("board_perfect");
    EXPECT_FALSE(AnyPixel(clLime));
    EXPECT_EQ(At(32, 180), clFieldGreen); // no frames
    for (const TRect& r : pattern.FRectangles) {
        EXPECT_EQ(At(r.left, r.top), PaleYellow);
        EXPECT_EQ(At(r.left + 2, r.top - 1), clYellow);
        EXPECT_EQ(At(r.right - 3, r.bottom - 3), PaleYellow);
    }
    EXPECT_EQ(At(212 + 4, 160 + 11), Brown); // cake
    EXPECT_EQ(At(224, 136 + 20), clWhite);   // tail below the bubble
    EXPECT_EQ(At(212 + 3, 136 + 20), clFieldGreen);

    const int w = canvas().TextWidth("Good!!");
    const int h = canvas().TextHeight("Good!!");
    const int x1 = 224 - (w / 2 + 8);
    const int y1 = 148 - (h + 12);
    const int mid = y1 + (h + 12) / 2;
    EXPECT_EQ(NonFieldSpan(mid), std::make_pair(x1, x1 + w + 15));
    EXPECT_EQ(At(x1 + 3, 147), clWhite);
    EXPECT_EQ(At(x1 + 3, 148), clFieldGreen);
    EXPECT_EQ(At(x1 + 3, y1 - 1), clFieldGreen);
    EXPECT_EQ(At(x1 + 4, y1), clWhite);
    // Black text inside the bubble, nowhere else.
    int black = 0;
    for (int y = 0; y < 344; ++y) {
        for (int x = 0; x < 448; ++x) {
            if (At(x, y) == clBlack) {
                ++black;
                ASSERT_TRUE(x >= x1 + 8 && x < x1 + 8 + w && y >= y1 + 6 && y < y1 + 6 + h) << x << "," << y;
            }
        }
    }
    EXPECT_GT(black, 40);
    EXPECT_EQ(canvas().Brush.Color, clWhite);
    EXPECT_EQ(canvas().Font.Color, clBlack);
}

TEST_F(PatternDrawTest, TryWithMissesShowsTheOpenChestAndACentredMissBubble)
{
    pattern.FRemaining.clear();
    int previousWidth = 0;
    for (int32_t misses : {3, 12, 1234}) {
        pattern.FMissCount = misses;
        Draw(("board_misses_" + std::to_string(misses)).c_str());
        EXPECT_FALSE(AnyPixel(clLime));
        EXPECT_FALSE(AnyPixel(PaleYellow)); // no flowers
        EXPECT_EQ(At(212 + 5, 160 + 9), clFieldGreen); // the gap under the lifted lid
        EXPECT_EQ(At(212 + 5, 160 + 4), clYellow);

        const std::string text = "Miss: " + std::to_string(misses);
        const int w = canvas().TextWidth(text);
        const int h = canvas().TextHeight(text);
        const auto [left, right] = NonFieldSpan(148 - (h + 12) / 2);
        // Centred on x = 224 to within the dropped half pixel.
        EXPECT_EQ(left, 224 - (w / 2 + 8));
        EXPECT_EQ(right - left + 1, w + 16);
        EXPECT_LE(std::abs((left + right + 1) - 2 * 224), 1);
        EXPECT_GT(right - left, previousWidth);
        previousWidth = right - left;
    }
}
