/*
 * Tests TGameClouds: its starting state, how SetCount and Scatter take positions from a scripted
 * random source, and how Draw lays cloud pictures on a 448 by 344 board. Each new or moved cloud
 * takes two draws, y first then x, reduced modulo 344 and 448. SetCount clamps to 0 through 32,
 * keeps the clouds already there and draws only for added ones. The CloudsDrawTest fixture fills
 * the board with field green so transparent parts of a cloud show green. It rebuilds each cloud's
 * expected pixels from the sheet's two 24-pixel-wide halves.
 */
#include <gtest/gtest.h>

#include "base/Random.h"
#include "drawing/Bitmap.h"
#include "game/GameClouds.h"
#include "game/GameColors.h"
#include "game/SpriteSheet.h"
#include "support/ScriptedRandom.h"
#include "support/TestPictures.h"

namespace {

// Every point differs (base + i, base + 2i), so kept clouds can be told apart from new ones.
std::vector<TPoint> Points(int n, int32_t base)
{
    std::vector<TPoint> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(TPoint{base + i, base + 2 * i});
    }
    return out;
}

} // namespace

TEST(GameCloudsTest, StartsVisibleAndEmpty)
{
    TGameClouds clouds;
    EXPECT_TRUE(clouds.FVisible);
    EXPECT_EQ(clouds.Count(), 0);
}

TEST(GameCloudsTest, NewPointTakesYThenX)
{
    TScriptedRandom random({1000, 2000});
    TRandomOverride use(random);
    TGameClouds clouds;
    clouds.SetCount(1);
    ASSERT_EQ(clouds.Count(), 1);
    // Worked: the first draw gives y = 1000 % 344 = 312, the second x = 2000 % 448 = 208.
    EXPECT_EQ(clouds.FPoints[0], (TPoint{208, 312}));
    EXPECT_EQ(random.Taken(), 2);
}

// Worked: from 0 to 40 the count clamps to 32 and takes 64 draws, two per new cloud; from 2 to 5
// it adds 3 clouds and takes 6 draws; shrinking or asking for more than 32 when already at 32
// draws nothing.
TEST(GameCloudsTest, SetCountClampsKeepsTheFirstAndDrawsOnlyForNewClouds)
{
    struct Case {
        int before;
        int32_t wanted;
        int after;
        int draws;
    };
    const Case cases[] = {
        {0, -5, 0, 0},
        {3, -5, 0, 0},
        {0, 40, 32, 64},
        {32, 32, 32, 0},
        {32, 33, 32, 0},
        {5, 2, 2, 0},
        {2, 5, 5, 6},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TScriptedRandom random({7, 11});
        TRandomOverride use(random);
        TGameClouds clouds;
        clouds.FPoints = Points(c.before, 100);
        clouds.SetCount(c.wanted);
        EXPECT_EQ(clouds.Count(), c.after) << c.before << " -> " << c.wanted;
        EXPECT_EQ(random.Taken(), c.draws) << c.before << " -> " << c.wanted;
        // The clouds that were there stay where they were.
        const auto old = Points(c.before, 100);
        for (int i = 0; i < std::min(c.before, c.after); ++i) {
            EXPECT_EQ(clouds.FPoints[static_cast<size_t>(i)], old[static_cast<size_t>(i)]);
        }
        for (int i = c.before; i < c.after; ++i) {
            // Every added cloud lands at (11, 7), so the scripted pair 7, 11 repeats for each one.
            EXPECT_EQ(clouds.FPoints[static_cast<size_t>(i)], (TPoint{11, 7}));
        }
    }
}

// Each cloud takes the next two draws, y then x, in index order: (2, 1), (4, 3), (6, 5). Clear
// then empties the list, and Scatter on no clouds takes no draws.
TEST(GameCloudsTest, ScatterMovesEveryCloudInOrder)
{
    TScriptedRandom random({1, 2, 3, 4, 5, 6});
    TRandomOverride use(random);
    TGameClouds clouds;
    clouds.FPoints = Points(3, 100);
    clouds.Scatter();
    EXPECT_EQ(random.Taken(), 6);
    EXPECT_EQ(clouds.FPoints, (std::vector<TPoint>{{2, 1}, {4, 3}, {6, 5}}));

    clouds.Clear();
    EXPECT_EQ(clouds.Count(), 0);
    clouds.Clear();
    clouds.Scatter();
    EXPECT_EQ(random.Taken(), 6);
}

TEST(GameCloudsTest, PointsStayOnTheBoard)
{
    TScriptedRandom random({343, 447, 344, 448, 2147483647, 2147483646});
    TRandomOverride use(random);
    TGameClouds clouds;
    clouds.SetCount(3);
    // 343 and 447 are the largest values kept as they are; 344 and 448 wrap to 0; the largest int
    // values still land inside the board.
    EXPECT_EQ(clouds.FPoints, (std::vector<TPoint>{{447, 343}, {0, 0}, {2147483646 % 448, 2147483647 % 344}}));
}

class CloudsDrawTest : public testing::Test {
protected:
    CloudsDrawTest() : sheet(LoadSpriteSheet()), board(448, 344)
    {
        board.Canvas().Brush.Color = clFieldGreen;
        board.Canvas().FillRect(TRect{0, 0, 448, 344});
    }
    TColor At(int x, int y) const { return board.Canvas().Pixel(x, y); }
    // The joined cloud picture's pixel, or the field where it is transparent.
    TColor CloudPixel(int col, int row) const
    {
        // The joined cloud is 48 by 24: columns 0 to 23 come from the left picture and 24 to 47
        // from the right one.
        const QImage& half = sheet.Picture(col < 24 ? siCloudLeft : siCloudRight);
        const QRgb c = half.pixel(col % 24, row);
        return qAlpha(c) == 0 ? clFieldGreen : FromQRgb(c);
    }

    TImageList sheet;
    TBitmap board;
    TGameClouds clouds;
};

TEST_F(CloudsDrawTest, CloudIsCentredOnItsPoint)
{
    clouds.FPoints = {TPoint{200, 100}, TPoint{0, 0}, TPoint{447, 343}};
    clouds.Draw(board.Canvas(), sheet);
    SaveTestPicture(board, "clouds");
    for (int row = 0; row < 24; ++row) {
        for (int col = 0; col < 48; ++col) {
            // The point (200, 100) puts the cloud's top left at (176, 88), half the width and half
            // the height back.
            ASSERT_EQ(At(176 + col, 88 + row), CloudPixel(col, row)) << col << "," << row;
        }
    }
    // The cloud at (0, 0) shows only the lower half of its right picture.
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 24; ++x) {
            // The cloud's top left is at (-24, -12), so board pixel (x, y) shows joined column 24
            // + x, row 12 + y, and everything left of and above the board is cut off.
            ASSERT_EQ(At(x, y), CloudPixel(24 + x, 12 + y)) << x << "," << y;
        }
    }
    EXPECT_EQ(At(24, 5), clFieldGreen);
    EXPECT_EQ(At(5, 12), clFieldGreen);
}

TEST_F(CloudsDrawTest, LaterCloudsCoverEarlierOnes)
{
    // The second cloud's shaded underside lies on the first one's white middle.
    clouds.FPoints = {TPoint{200, 110}, TPoint{200, 100}};
    clouds.Draw(board.Canvas(), sheet);
    // The first cloud starts 10 rows lower at (176, 98); board pixel (200, 108) is row 20, column
    // 24 of the second, later cloud, which wins.
    EXPECT_EQ(At(176 + 24, 88 + 20), CloudPixel(24, 20));
    EXPECT_NE(CloudPixel(24, 20), clWhite);
}

TEST_F(CloudsDrawTest, HiddenCloudsDrawNothingButStillChange)
{
    // The draws give one point at x = 4 % 448, y = 3 % 344 for each of the two clouds, so both
    // clouds sit at (4, 3).
    TScriptedRandom random({3, 4});
    TRandomOverride use(random);
    clouds.FVisible = false;
    clouds.SetCount(2);
    clouds.Draw(board.Canvas(), sheet);
    for (int y = 0; y < 344; ++y) {
        for (int x = 0; x < 448; ++x) {
            ASSERT_EQ(At(x, y), clFieldGreen);
        }
    }
    EXPECT_EQ(clouds.Count(), 2);
    clouds.FVisible = true;
    clouds.Draw(board.Canvas(), sheet);
    EXPECT_EQ(At(4, 3), clWhite);
}
