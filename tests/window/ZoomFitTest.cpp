#include <gtest/gtest.h>

#include <limits>

#include "window/ZoomFit.h"

TEST(ZoomFitTest, LargestLevelWhoseWindowFits)
{
    const QSize menu(0, 25);
    struct Case {
        QSize available;
        double ratio;
        int zoom;
    } cases[] = {
        {{1920, 1080}, 1.0, 3},   {{1792, 1401}, 1.0, 4},   {{1791, 1401}, 1.0, 3},  {{2560, 1400}, 1.0, 3},
        {{800, 600}, 1.0, 1},     {{100, 100}, 1.0, 1},     {{0, 0}, 1.0, 1},
        // logical sizes on a scaled screen: at 1.25 a board pixel is 1, 2, 3 or 5 device pixels
        {{1536, 864}, 1.25, 3},   // 1920 x 1080 device pixels; 4x (5 each) would not fit
        {{1280, 720}, 1.5, 2},    // 1920 x 1080 device pixels; 2x is 3 each
        {{769, 616}, 1.75, 2},    // exactly the 2x window: 3 device pixels each
        {{769, 615}, 1.75, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LargestFittingZoom(c.available, c.ratio, menu), c.zoom)
            << c.available.width() << " x " << c.available.height() << " at " << c.ratio;
    }
}

TEST(ZoomFitTest, AWindowIsKeptInsideTheScreen)
{
    const QRect screen(0, 0, 1000, 800);
    struct Case {
        QRect frame;
        QPoint at;
    } cases[] = {
        {{100, 100, 500, 400}, {100, 100}}, // already inside
        {{700, 600, 500, 400}, {500, 400}}, // over the right and bottom edges
        {{-50, -20, 500, 400}, {0, 0}},     // over the left and top edges
        {{300, 100, 1200, 900}, {0, 0}},    // bigger than the screen: its top-left corner stays visible
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeptInside(c.frame, screen), c.at) << c.frame.x() << "," << c.frame.y();
    }
    EXPECT_EQ(KeptInside({2000, 100, 300, 300}, QRect(1920, 0, 1280, 1024)), QPoint(2000, 100)) << "second screen";
}

// A window restored from the settings file can sit anywhere in the 32-bit range; bringing it
// back onto the screen must not overflow on the way (the sanitizer build stops at once).
TEST(ZoomFitTest, KeepingInsideHoldsForEveryPosition)
{
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    const QRect screen(0, 0, 1000, 800);
    struct Case {
        QRect frame; // from its edges, so that no width is computed on the way in
        QPoint at;
    } cases[] = {
        {QRect(QPoint(hi - 499, hi - 399), QPoint(hi, hi)), {500, 400}},
        {QRect(QPoint(lo, lo), QPoint(lo + 499, lo + 399)), {0, 0}},
        {QRect(QPoint(lo, lo), QPoint(hi, hi)), {0, 0}}, // wider than any int
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeptInside(c.frame, screen), c.at) << c.frame.left() << "," << c.frame.top();
    }
    const QRect far(QPoint(hi - 99, lo), QPoint(hi, lo + 99));
    EXPECT_EQ(KeptInside(QRect(0, 0, 100, 100), far), QPoint(hi - 99, lo)) << "a screen at the far ends";
}

TEST(ZoomFitTest, AtAWholeRatioTheWindowIsTheZoomedBoardAndWhatSurroundsIt)
{
    const QSize around(6, 31);
    for (const double ratio : {1.0, 2.0, 3.0}) {
        for (int zoom = 1; zoom <= 4; ++zoom) {
            EXPECT_EQ(WindowSizeAt(zoom, ratio, around), QSize(448, 344) * zoom + around)
                << "zoom " << zoom << " at " << ratio;
        }
    }
}
