/*
 * Loads the sprite sheet once for the whole suite and checks its pictures pixel by pixel: count
 * and size, pinned colours, transparent regions, where paired pictures differ, the bubble tail's
 * shape and how the two cloud halves join. At reads one pixel and turns full transparency into an
 * empty optional, so an expectation can name "no colour" directly. Differences builds on At to
 * collect every pixel where two pictures disagree. The shared sheet lives from SetUpTestSuite to
 * TearDownTestSuite, so no test may replace or free it. One test also saves an enlarged picture of
 * the whole sheet for a person to inspect.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <utility>

#include "drawing/Bitmap.h"
#include "game/SpriteSheet.h"
#include "support/TestPictures.h"

namespace {

// Exact colours the expectations compare against; At returns colours through FromQRgb, so a match
// means the same red, green and blue.
constexpr TColor OutlineGreen = RGBColor(0, 128, 0);
constexpr TColor ShadowGreen = RGBColor(0, 160, 0);
constexpr TColor Pink = RGBColor(255, 128, 192);
constexpr TColor Yellow = RGBColor(255, 255, 0);
constexpr TColor Orange = RGBColor(255, 128, 0);
constexpr TColor PaleYellow = RGBColor(255, 255, 128);
constexpr TColor White = RGBColor(255, 255, 255);
constexpr TColor Grey = RGBColor(192, 192, 192);
constexpr TColor Brown = RGBColor(128, 64, 0);

class SpriteSheetTest : public testing::Test {
protected:
    // Every test only reads pictures, so one sheet serves the whole suite.
    static void SetUpTestSuite() { sheet = new TImageList(LoadSpriteSheet()); }
    static void TearDownTestSuite()
    {
        delete sheet;
        // Cleared so that a later suite setup starts from nothing rather than a freed pointer.
        sheet = nullptr;
    }

    // The colour of a picture's pixel, or nothing where it is transparent.
    static std::optional<TColor> At(int index, int col, int row)
    {
        // Only alpha 0 counts as transparent; a pixel with any other alpha still reports a colour.
        const QRgb c = sheet->Picture(index).pixel(col, row);
        if (qAlpha(c) == 0) {
            return std::nullopt;
        }
        return FromQRgb(c);
    }

    // Every (col, row) in the SpriteSize square where the two pictures disagree, including one
    // pixel transparent and the other coloured; the set keeps them ordered by column, then row.
    static std::set<std::pair<int, int>> Differences(int a, int b)
    {
        std::set<std::pair<int, int>> out;
        for (int row = 0; row < SpriteSize; ++row) {
            for (int col = 0; col < SpriteSize; ++col) {
                if (At(a, col, row) != At(b, col, row)) {
                    out.insert({col, row});
                }
            }
        }
        return out;
    }

    // Owned by the suite: created in SetUpTestSuite, deleted in TearDownTestSuite.
    static TImageList* sheet;
};

TImageList* SpriteSheetTest::sheet = nullptr;

} // namespace

// The board holds 4 by 3 slots of 24 pixels, twelve places, enough for the sheet.
TEST_F(SpriteSheetTest, HoldsTenPicturesOfTwentyFourPixels)
{
    EXPECT_EQ(sheet->Count(), SpriteCount);
    EXPECT_EQ(sheet->Width(), 24);
    EXPECT_EQ(sheet->Height(), 24);

    // The whole sheet on the field, eight times enlarged, for a person to look at.
    TBitmap board(4 * 24, 3 * 24);
    // Filled first so that transparent parts of each picture show this background.
    board.Canvas().Brush.Color = 0x0000C000;
    board.Canvas().FillRect(TRect{0, 0, board.Width(), board.Height()});
    for (int i = 0; i < sheet->Count(); ++i) {
        // Picture i goes to column i % 4 and row i / 4: picture 5 lands at (24, 24).
        sheet->Draw(board.Canvas(), (i % 4) * 24, (i / 4) * 24, i);
    }
    // CopyRect stretches the 96 by 72 board onto 768 by 576.
    TBitmap large(board.Width() * 8, board.Height() * 8);
    large.Canvas().CopyRect(TRect{0, 0, large.Width(), large.Height()}, board.Canvas(),
        TRect{0, 0, board.Width(), board.Height()});
    // Nothing is asserted about the saved picture.
    SaveTestPicture(large, "sprite_sheet");
}

TEST_F(SpriteSheetTest, PinnedPixelsHaveTheirColours)
{
    struct Case {
        int index;
        int col;
        int row;
        std::optional<TColor> colour;
    };
    // Each case names a picture, a column, a row and the colour expected there; nullopt means
    // transparent.
    const Case cases[] = {
        // marker: border, inside, eyes, shadow, the notch and its floor
        {siMarker, 3, 4, OutlineGreen}, {siMarker, 19, 20, OutlineGreen}, {siMarker, 11, 12, Pink},
        {siMarker, 6, 13, OutlineGreen}, {siMarker, 16, 14, OutlineGreen}, {siMarker, 20, 5, ShadowGreen},
        {siMarker, 4, 21, ShadowGreen}, {siMarker, 3, 21, std::nullopt}, {siMarker, 20, 4, std::nullopt},
        {siMarker, 9, 4, OutlineGreen}, {siMarker, 13, 8, OutlineGreen}, {siMarker, 11, 9, OutlineGreen},
        {siMarker, 11, 10, Pink},
        {siMarkerBlink, 5, 14, OutlineGreen}, {siMarkerBlink, 7, 15, OutlineGreen}, {siMarkerBlink, 6, 14, Pink},
        {siMarkerBlink, 6, 13, Pink}, {siMarkerBlink, 17, 14, OutlineGreen},
        // closed chest: border, panels, band, clasp, shadow
        {siChestClosed, 0, 5, OutlineGreen}, {siChestClosed, 21, 21, OutlineGreen}, {siChestClosed, 2, 7, Yellow},
        {siChestClosed, 19, 9, Yellow}, {siChestClosed, 5, 10, OutlineGreen}, {siChestClosed, 10, 11, Orange},
        {siChestClosed, 11, 15, Orange}, {siChestClosed, 10, 16, Yellow}, {siChestClosed, 22, 6, ShadowGreen},
        {siChestClosed, 1, 22, ShadowGreen}, {siChestClosed, 22, 22, ShadowGreen}, {siChestClosed, 0, 22, std::nullopt},
        {siChestClosed, 22, 5, std::nullopt},
        // open chest: lifted lid with its band and shadow, then the gap
        {siChestOpen, 0, 1, OutlineGreen}, {siChestOpen, 2, 3, Yellow}, {siChestOpen, 10, 7, OutlineGreen},
        {siChestOpen, 22, 2, ShadowGreen}, {siChestOpen, 1, 8, ShadowGreen}, {siChestOpen, 22, 8, ShadowGreen},
        {siChestOpen, 5, 9, std::nullopt}, {siChestOpen, 22, 10, std::nullopt}, {siChestOpen, 10, 11, Orange},
        // flowers: centre, petals, both leaves
        {siFlower, 11, 11, PaleYellow}, {siFlower, 12, 12, PaleYellow}, {siFlower, 13, 10, Orange},
        {siFlower, 7, 8, OutlineGreen}, {siFlower, 7, 12, OutlineGreen}, {siFlower, 16, 12, OutlineGreen},
        {siFlower, 10, 15, OutlineGreen}, {siFlower, 16, 16, OutlineGreen}, {siFlowerLit, 13, 10, Yellow},
        {siFlower, 17, 16, std::nullopt},
        // cake, plate and spoon
        {siCake, 3, 10, OutlineGreen}, {siCake, 14, 15, OutlineGreen}, {siCake, 4, 11, Brown}, {siCake, 13, 15, Yellow},
        {siCake, 15, 11, ShadowGreen}, {siCake, 0, 16, OutlineGreen}, {siCake, 1, 17, White}, {siCake, 16, 18, PaleYellow},
        {siCake, 2, 19, White}, {siCake, 16, 20, OutlineGreen}, {siCake, 18, 17, ShadowGreen}, {siCake, 17, 20, ShadowGreen},
        {siCake, 2, 21, ShadowGreen}, {siCake, 20, 4, Grey}, {siCake, 21, 7, Grey}, {siCake, 20, 16, Grey},
        {siCake, 20, 3, OutlineGreen}, {siCake, 0, 21, std::nullopt},
    };
    for (const Case& c : cases) {
        // The message names the picture and pixel, so a failing entry in the table can be found.
        EXPECT_EQ(At(c.index, c.col, c.row), c.colour) << "picture " << c.index << " at " << c.col << "," << c.row;
    }
}

// Rows 4 to 8 and columns 10 to 12, fifteen pixels, in both marker pictures.
TEST_F(SpriteSheetTest, NotchBetweenTheEarsIsTransparent)
{
    for (int index : {siMarker, siMarkerBlink}) {
        for (int row = 4; row <= 8; ++row) {
            for (int col = 10; col <= 12; ++col) {
                // An empty optional is false, so this passes only where the pixel is transparent.
                EXPECT_FALSE(At(index, col, row)) << index << ": " << col << "," << row;
            }
        }
    }
}

TEST_F(SpriteSheetTest, TwinPicturesDifferOnlyWhereTheyShould)
{
    for (const auto& [col, row] : Differences(siMarker, siMarkerBlink)) {
        // Marker and blink may differ only in rows 13 to 15 and, there, columns 5 to 8 or 14 to
        // 17.
        EXPECT_TRUE(row >= 13 && row <= 15 && ((col >= 5 && col <= 8) || (col >= 14 && col <= 17))) << col << "," << row;
    }
    // Without this, two identical pictures would pass the loop above.
    EXPECT_FALSE(Differences(siMarker, siMarkerBlink).empty());

    for (const auto& [col, row] : Differences(siChestClosed, siChestOpen)) {
        // Closed and open chest may differ only in rows 0 to 10.
        EXPECT_LE(row, 10) << col << "," << row;
    }

    const auto petals = Differences(siFlower, siFlowerLit);
    // At least 40 pixels must change, and each one is Orange in the plain flower and Yellow in the
    // lit one.
    EXPECT_GE(petals.size(), 40u);
    for (const auto& [col, row] : petals) {
        EXPECT_EQ(At(siFlower, col, row), Orange);
        EXPECT_EQ(At(siFlowerLit, col, row), Yellow);
    }
}

TEST_F(SpriteSheetTest, BubbleTailNarrowsToOnePixel)
{
    for (int row = 0; row < SpriteSize; ++row) {
        // Row 0 gives inset 0, white from column 0 to 22; row 21 gives inset 11, white only at
        // column 11; rows 22 and 23 are fully transparent, and column 23 is never white.
        const int inset = (row + 1) / 2;
        for (int col = 0; col < SpriteSize; ++col) {
            const bool white = row <= 21 && col >= inset && col <= 22 - inset;
            EXPECT_EQ(At(siBubbleTail, col, row), white ? std::optional<TColor>(White) : std::nullopt)
                << col << "," << row;
        }
    }
}

TEST_F(SpriteSheetTest, CloudHalvesJoinIntoOneCloud)
{
    auto joined = [](int col, int row) {
        // Columns 0 to 23 read the left half, 24 to 47 the right half shifted back by 24.
        return col < 24 ? At(siCloudLeft, col, row) : At(siCloudRight, col - 24, row);
    };
    // Each bound starts beyond any real pixel, so the first one found sets it; a blank cloud
    // leaves all four wrong and the checks below fail.
    int left = 48, right = -1, top = 24, bottom = -1;
    for (int row = 0; row < 24; ++row) {
        for (int col = 0; col < 48; ++col) {
            if (const auto c = joined(col, row)) {
                EXPECT_TRUE(*c == White || *c == ShadowGreen) << col << "," << row;
                left = std::min(left, col);
                right = std::max(right, col);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        }
    }
    // The joined cloud spans columns 3 to 45 and rows 3 to 20.
    EXPECT_EQ(left, 3);
    EXPECT_EQ(right, 45);
    EXPECT_EQ(top, 3);
    EXPECT_EQ(bottom, 20);

    // The three puffs reach the top row, with a dip between them.
    for (int col = 0; col < 48; ++col) {
        // Three puffs of six columns each touch row 3; every other column there is transparent.
        const bool puff = (col >= 9 && col <= 14) || (col >= 21 && col <= 26) || (col >= 33 && col <= 38);
        EXPECT_EQ(joined(col, 3).has_value(), puff) << col;
    }
    // One row lower, the dips between the puffs are still transparent.
    EXPECT_FALSE(joined(17, 4));
    EXPECT_FALSE(joined(30, 4));
    // The seam runs through solid cloud: no gap between the halves.
    for (int row = 3; row <= 18; ++row) {
        // Columns 23 and 24 sit on either side of the seam.
        EXPECT_EQ(joined(23, row), White) << row;
        EXPECT_EQ(joined(24, row), White) << row;
    }
    // Shading only underneath and at the right end.
    for (int row = 0; row < 24; ++row) {
        for (int col = 0; col < 48; ++col) {
            if (joined(col, row) == ShadowGreen) {
                // Shading may appear only from row 18 down, or from column 44 rightwards at row 8
                // or below.
                EXPECT_TRUE(row >= 18 || (col >= 44 && row >= 8)) << col << "," << row;
            }
        }
    }
    // At the same row the right end is shaded and the left end is not.
    EXPECT_EQ(joined(45, 12), ShadowGreen);
    EXPECT_EQ(joined(3, 12), White);
}
