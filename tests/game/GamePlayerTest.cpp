/*
 * Tests TGamePlayer, the marker that sits hidden at (-1, -1) until placed, blinks on its own
 * timing and draws a 24 x 24 face from the sprite sheet centred on its position. Placement and
 * blinking take their draws from a TScriptedRandom installed through TRandomOverride. The drawing
 * tests paint onto a field-green board of 448 x 344 and check single pixels, so any other colour
 * came from Draw.
 */
#include <gtest/gtest.h>

#include "base/Random.h"
#include "drawing/Bitmap.h"
#include "game/GameColors.h"
#include "game/GamePlayer.h"
#include "game/SpriteSheet.h"
#include "support/ScriptedRandom.h"
#include "support/TestPictures.h"

namespace {

constexpr TColor OutlineGreen = RGBColor(0, 128, 0);
constexpr TColor Pink = RGBColor(255, 128, 192);

} // namespace

TEST(GamePlayerTest, StartsHiddenWithOpenEyes)
{
    TGamePlayer player;
    EXPECT_EQ(player.FX, -1);
    EXPECT_EQ(player.FY, -1);
    EXPECT_EQ(player.FBlink, 0);
}

// The first draw picks x and the second picks y. In these cases an even draw gives the near edge
// at 12 and an odd one the far edge: 436 = 448 - 12 for x and 332 = 344 - 12 for y. Exactly two
// draws are taken and the blink state is kept.
TEST(GamePlayerTest, PlaceAtCornerDrawsXThenY)
{
    struct Case {
        int32_t first;
        int32_t second;
        TPoint expected;
    };
    const Case cases[] = {
        {0, 0, {12, 12}},
        {1, 0, {436, 12}},
        {2, 7, {12, 332}},
        {2147483647, 2147483647, {436, 332}},
    };
    for (const Case& c : cases) {
        TScriptedRandom random({c.first, c.second});
        TRandomOverride use(random);
        TGamePlayer player;
        player.FBlink = 2;
        player.PlaceAtCorner();
        EXPECT_EQ((TPoint{player.FX, player.FY}), c.expected) << c.first << "," << c.second;
        EXPECT_EQ(random.Taken(), 2);
        EXPECT_EQ(player.FBlink, 2);
    }
}

TEST(GamePlayerTest, HideAndMoveLeaveTheBlinkAlone)
{
    TGamePlayer player;
    player.FBlink = 1;
    player.MoveTo(2, 340);
    EXPECT_EQ((TPoint{player.FX, player.FY}), (TPoint{2, 340}));
    player.Hide();
    EXPECT_EQ((TPoint{player.FX, player.FY}), (TPoint{-1, -1}));
    EXPECT_EQ(player.FBlink, 1);
}

// While the eyes are open, each Tick takes one draw and a multiple of 64 starts a blink. The
// blink's three ticks take no draws. Tick returns true only on the ticks whose picture changes:
// the eyes closing with FBlink 2, and the eyes opening with FBlink back at 0.
TEST(GamePlayerTest, ABlinkRedrawsOnItsFirstAndLastTick)
{
    // 5 and 63 start nothing; 128 is a multiple of 64 and starts a blink.
    TScriptedRandom random({5, 63, 128, 7});
    TRandomOverride use(random);
    TGamePlayer player;

    EXPECT_FALSE(player.Tick());
    EXPECT_FALSE(player.Tick());
    EXPECT_EQ(random.Taken(), 2);

    EXPECT_TRUE(player.Tick());  // eyes close
    EXPECT_EQ(player.FBlink, 2);
    EXPECT_FALSE(player.Tick()); // still closed, no draw taken
    EXPECT_TRUE(player.Tick());  // eyes open again
    EXPECT_EQ(player.FBlink, 0);
    EXPECT_EQ(random.Taken(), 3);

    EXPECT_FALSE(player.Tick());
    EXPECT_EQ(random.Taken(), 4);
}

// Fills the board with field green before each test, so pixel checks can tell the marker's pixels
// from the background.
class PlayerDrawTest : public testing::Test {
protected:
    PlayerDrawTest() : sheet(LoadSpriteSheet()), board(448, 344)
    {
        board.Canvas().Brush.Color = clFieldGreen;
        board.Canvas().FillRect(TRect{0, 0, 448, 344});
    }
    TColor At(int x, int y) const { return board.Canvas().Pixel(x, y); }

    TImageList sheet;
    TBitmap board;
    TGamePlayer player;
};

// The picture's top-left is the position minus 12. So (12, 12) draws at (0, 0) and (436, 332) at
// (424, 320), with FBlink 1 choosing the closed-eyes picture.
TEST_F(PlayerDrawTest, FaceIsCentredOnThePosition)
{
    player.MoveTo(12, 12);
    player.Draw(board.Canvas(), sheet);
    player.MoveTo(436, 332);
    player.FBlink = 1;
    player.Draw(board.Canvas(), sheet);
    SaveTestPicture(board, "player");

    // Open eyes in the top-left corner: picture at (0, 0).
    EXPECT_EQ(At(3, 4), OutlineGreen);
    EXPECT_EQ(At(11, 12), Pink);
    EXPECT_EQ(At(6, 13), OutlineGreen);
    EXPECT_EQ(At(11, 5), clFieldGreen); // the notch
    // Closed eyes in the bottom-right corner: picture at (424, 320).
    EXPECT_EQ(At(424 + 6, 320 + 13), Pink);
    EXPECT_EQ(At(424 + 5, 320 + 14), OutlineGreen);
    EXPECT_EQ(At(424 + 20, 320 + 21), RGBColor(0, 160, 0));
}

// Position (2, 340) puts the picture at (-10, 328); drawing must clip to the board rather than
// fail.
TEST_F(PlayerDrawTest, NearTheEdgeOnlyThePartOnTheBoardShows)
{
    player.MoveTo(2, 340);
    player.Draw(board.Canvas(), sheet);
    // Picture at (-10, 328): its left border column 3 lies off the board, its right one
    // (19) at x = 9; rows past 15 are cut off.
    EXPECT_EQ(At(9, 335), OutlineGreen);
    EXPECT_EQ(At(5, 340), Pink);
    EXPECT_EQ(At(10, 340), RGBColor(0, 160, 0)); // its shadow
    EXPECT_EQ(At(11, 340), clFieldGreen);
}

// A fresh marker is hidden, so the corner where a face would go must stay field green.
TEST_F(PlayerDrawTest, HiddenMarkerDrawsNothing)
{
    player.Draw(board.Canvas(), sheet);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            ASSERT_EQ(At(x, y), clFieldGreen);
        }
    }
}
