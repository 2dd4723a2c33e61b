#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/BoardScale.h"

TEST(BoardScaleTest, DevicePixelsPerBoardPixel)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int zoom;
        double ratio;
        int pixels;
    } cases[] = {
        {1, 1.0, 1},    {2, 1.0, 2},    {3, 1.0, 3},     {4, 1.0, 4},
        {1, 1.25, 1},   {2, 1.25, 2},   {3, 1.25, 3},    {4, 1.25, 5},
        {1, 1.5, 1},    {2, 1.5, 3},    {3, 1.5, 4},     {4, 1.5, 6},
        {1, 1.75, 1},   {2, 1.75, 3},   {3, 1.75, 5},    {4, 1.75, 7},
        {1, 2.0, 2},    {2, 2.0, 4},    {4, 3.0, 12},
        // a product a hair below a whole number is that number
        {3, 2.0 / 3.0 * 1.5, 3},
        // below one device pixel per logical pixel a board pixel still gets one
        {1, 0.5, 1},    {2, 0.5, 1},    {3, 0.5, 1},     {4, 0.75, 3},
        // zoom outside 1..4 is brought into it
        {0, 1.0, 1},    {-3, 2.0, 2},   {9, 1.0, 4},
        // a ratio that is no positive finite number counts as 1
        {2, 0.0, 2},    {2, -1.5, 2},   {3, nan, 3},     {4, inf, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DevicePixelsPerBoardPixel(c.zoom, c.ratio), c.pixels) << "zoom " << c.zoom << ", ratio " << c.ratio;
    }
}

TEST(BoardScaleTest, PlayFieldLengthHoldsTheBoardAndAtMostOneSparePixel)
{
    struct Case {
        int32_t board;
        int scale;
        double ratio;
        int32_t logical;
    } cases[] = {
        // whole ratios: exactly the board, so 1x on an unscaled screen is 448 x 344
        {448, 1, 1.0, 448}, {344, 1, 1.0, 344}, {448, 2, 1.0, 896}, {344, 4, 1.0, 1376},
        {448, 2, 2.0, 448}, {448, 4, 2.0, 896}, {344, 3, 3.0, 344},
        // fractional ratios: the board plus one device pixel, rounded up to logical pixels
        {448, 1, 1.25, 360}, {344, 1, 1.25, 276}, {448, 2, 1.25, 718}, {448, 5, 1.25, 1793},
        {448, 1, 1.5, 300}, {344, 3, 1.5, 689}, {448, 7, 1.75, 1793},
        // nonsense in, something usable out
        {448, 0, 1.0, 448}, {448, 1, 0.0, 448},
    };
    for (const Case& c : cases) {
        const int32_t logical = PlayFieldLength(c.board, c.scale, c.ratio);
        EXPECT_EQ(logical, c.logical) << c.board << " at " << c.scale << ", ratio " << c.ratio;
        if (c.scale >= 1 && c.ratio > 0) {
            const double device = logical * c.ratio;
            const bool whole = c.ratio == std::round(c.ratio);
            EXPECT_GE(device, c.board * c.scale + (whole ? 0 : 1)) << "the board must fit, with room to align";
            EXPECT_LT(device - c.ratio, c.board * c.scale + 1) << "not a logical pixel more than needed";
        }
    }
}

TEST(BoardScaleTest, BoardPixelAtIsTheFloorOfTheQuotient)
{
    const double big = 1e12;
    struct Case {
        double position;
        int scale;
        int32_t pixel;
    } cases[] = {
        {0.0, 1, 0},       {447.0, 1, 447},   {447.9, 1, 447},  {448.0, 1, 448},
        {0.0, 2, 0},       {1.0, 2, 0},       {1.99, 2, 0},     {2.0, 2, 1},     {895.0, 2, 447},
        {14.0, 5, 2},      {15.0, 5, 3},      {3.0, 4, 0},      {4.0, 4, 1},
        // positions before the board stay before it: the floor, not a cut toward zero
        {-0.5, 1, -1},     {-1.0, 2, -1},     {-3.0, 2, -2},
        // a position rebuilt from logical coordinates that misses a whole pixel by rounding
        {448.99999999999994, 1, 449},         {5.999999999, 3, 2},
        // far outside: saturated, never undefined
        {big, 1, std::numeric_limits<int32_t>::max()}, {-big, 1, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 2, 0},
        // a scale below one counts as one
        {7.0, 0, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoardPixelAt(c.position, c.scale), c.pixel) << c.position << " / " << c.scale;
    }
}
