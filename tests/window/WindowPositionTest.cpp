/*
 * Checks two window-position helpers. The first tells whether the platform hides the window
 * position, which only the lower-case wayland names do. The second clamps stored 32-bit
 * coordinates into the range -16777215 to 16777215.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "window/WindowPosition.h"

TEST(WindowPositionTest, OnlyWaylandHidesThePosition)
{
    struct Case {
        std::string platform;
        TPositionAccess access;
    } cases[] = {
        {"wayland", paHidden}, {"wayland-egl", paHidden}, {"wayland-xcomposite-glx", paHidden},
        {"xcb", paShown},      {"offscreen", paShown},    {"minimal", paShown},
        {"eglfs", paShown},    {"", paShown},             {"Wayland", paShown}, // Qt's names are lower case
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlatformPositionAccess(c.platform), c.access) << c.platform;
    }
    // The tests run on the offscreen platform, so the position counts as shown.
    EXPECT_EQ(CurrentPositionAccess(), paShown) << "the tests' offscreen platform";
}

TEST(WindowPositionTest, EveryStoredCoordinateComesOutInQtsRange)
{
    // The range is symmetric: even the int32 minimum, whose negation would overflow, comes out as
    // -16777215, like any other value below the range.
    constexpr int32_t lo = std::numeric_limits<int32_t>::min();
    constexpr int32_t hi = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t stored;
        int32_t held;
    } cases[] = {
        {0, 0},
        {-30, -30},
        {120, 120},
        {16777215, 16777215},
        {-16777215, -16777215},
        {16777216, 16777215},
        {-16777216, -16777215},
        {hi, 16777215},
        {lo, -16777215},
        {hi - 1, 16777215},
        {lo + 1, -16777215},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeldWindowCoordinate(c.stored), c.held) << c.stored;
    }
    EXPECT_EQ(HeldWindowPosition(hi, lo), QPoint(16777215, -16777215));
    EXPECT_EQ(HeldWindowPosition(-4, 30), QPoint(-4, 30));
}
