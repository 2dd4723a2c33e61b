#include <gtest/gtest.h>

#include <string>

#include "base/Application.h"
#include "game/GameColors.h"
#include "game/GameScreen.h"
#include "game/GameTitle.h"
#include "support/TestPictures.h"

namespace {

// Keeps the program-wide title as it was before the test.
class TitleGuard {
public:
    explicit TitleGuard(std::string title) : FOld(ApplicationTitle()) { SetApplicationTitle(std::move(title)); }
    ~TitleGuard() { SetApplicationTitle(FOld); }

private:
    std::string FOld;
};

} // namespace

TEST(GameScreenTest, IsABoardSizedBufferWithTheBoardFont)
{
    TGameScreen screen;
    ASSERT_NE(screen.FBitmap, nullptr);
    EXPECT_EQ(screen.FBitmap->Width(), 448);
    EXPECT_EQ(screen.FBitmap->Height(), 344);
    EXPECT_EQ(screen.FImages, nullptr);
    const TFont& font = screen.FBitmap->Canvas().Font;
    EXPECT_EQ(font.Name, "Arial");
    EXPECT_EQ(font.Height, -17);
    EXPECT_TRUE(font.Bold);
    EXPECT_EQ(font.Charset, DEFAULT_CHARSET);
}

// The title must land where an independent drawing of the same text, shifted by the
// expected centring, puts it; everything else is field green.
TEST(GameTitleTest, CentresTheTitleOnTheGreenField)
{
    struct Case {
        std::string title;
        const char* picture;
    };
    const Case cases[] = {
        {"Quillory", "title"},
        {"", "title_empty"},
        {std::string(60, 'W'), "title_too_wide"}, // wider than the board: starts left of it
    };
    for (const Case& c : cases) {
        TitleGuard guard(c.title);
        TGameScreen screen;
        TCanvas& canvas = screen.FBitmap->Canvas();
        TImageList none;
        TGameTitle().Draw(canvas, none);
        SaveTestPicture(*screen.FBitmap, c.picture);

        EXPECT_EQ(canvas.Brush.Color, clFieldGreen);
        EXPECT_EQ(canvas.Font.Color, clYellow);

        const int w = canvas.TextWidth(c.title);
        const int h = canvas.TextHeight(c.title);
        const int x = (448 - w) / 2;
        const int y = (344 - h) / 2;
        if (w > 448) {
            EXPECT_LT(x, 0);
        }

        // The reference: the same text on a wide green strip, its cell at a known place.
        const int margin = 8;
        TBitmap reference(std::max(w, 448) + 2 * margin, h + 2 * margin);
        TCanvas& ref = reference.Canvas();
        ref.Font = canvas.Font;
        ref.Brush.Color = clFieldGreen;
        ref.FillRect(TRect{0, 0, reference.Width(), reference.Height()});
        ref.TextOut(margin, margin, c.title);

        int yellow = 0;
        for (int by = 0; by < 344; ++by) {
            for (int bx = 0; bx < 448; ++bx) {
                const TColor got = canvas.Pixel(bx, by);
                const int rx = bx - x + margin;
                const int ry = by - y + margin;
                const TColor want = rx >= 0 && ry >= 0 && rx < reference.Width() && ry < reference.Height()
                    ? ref.Pixel(rx, ry)
                    : clFieldGreen;
                ASSERT_EQ(got, want) << c.picture << " at " << bx << "," << by;
                yellow += got == clYellow;
            }
        }
        EXPECT_EQ(yellow > 0, !c.title.empty());
    }
}
