/*
 * Exercises TGamePattern through generation, the life of a try and the queries on the remaining
 * rectangles. Scripted tests install a TScriptedRandom through TRandomOverride for the scope of
 * the guard, so every draw of Generate comes from a fixed list and the exact rectangles and the
 * number of draws taken can be checked. Seeded tests call RandomSeed and check only properties
 * that must hold for any draws. Generate fills FRectangles only; FRemaining stays empty until
 * StartTry copies the full pattern into it, and RemoveAt, IndexAt, CoverCount and ExpectedIndex
 * work on FRemaining.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/Random.h"
#include "game/GamePattern.h"
#include "support/ScriptedRandom.h"

namespace {

// Returns n copies of value, used for long runs of equal draws.
std::vector<int32_t> Repeat(int32_t value, int n)
{
    return std::vector<int32_t>(static_cast<size_t>(n), value);
}

// Concatenates the parts in order, so a script can be written as blocks of twelve draws.
std::vector<int32_t> Join(std::initializer_list<std::vector<int32_t>> parts)
{
    std::vector<int32_t> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Draws that leave the permutation as 0..11 except P[1] = 11 and P[11] = 1.
const std::vector<int32_t> SwapOneAndEleven = {0, 11, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// Draws that leave the permutation as 0..11 unchanged.
const std::vector<int32_t> Identity = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

} // namespace

// A fresh pattern has the default count 6 and nothing generated or remaining, so ExpectedIndex has
// nothing to pick and returns -1.
TEST(GamePatternTest, StartsEmpty)
{
    TGamePattern p;
    EXPECT_EQ(p.FCount, 6);
    EXPECT_FALSE(p.HasPattern());
    EXPECT_EQ(p.RemainingCount(), 0);
    EXPECT_EQ(p.ExpectedIndex(), -1);
    EXPECT_EQ(p.FSelected, -1);
    EXPECT_EQ(p.FTryCount, 0);
    EXPECT_EQ(p.FMissCount, 0);
}

// Each case fixes all draws of one Generate and the exact rectangles they give. Generate must take
// 48 draws, twelve per pass, whatever the count (1 or 3 here). It must leave FRemaining empty and
// the try count at zero. The third case mixes very large draws in with small ones and checks only
// the resulting rectangles.
TEST(GamePatternTest, ScriptedDrawsGiveKnownPatterns)
{
    struct Case {
        int32_t count;
        std::vector<int32_t> draws;
        std::vector<TRect> expected;
    };
    const Case cases[] = {
        // All-zero draws rotate 0..11 into 11, 0, 1, ... 10 in every pass.
        {1, Repeat(0, 48), {{192, 148, 256, 196}}},
        {3, Repeat(0, 48), {{192, 148, 256, 196}, {16, 16, 432, 328}, {32, 28, 416, 316}}},
        {3,
         Join({{7, 3, 100, 5, 2147483647, 0, 9, 11, 4, 6, 1, 8}, Repeat(1, 12),
               {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55},
               {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011}}),
         {{32, 16, 416, 328}, {176, 28, 256, 316}, {80, 40, 432, 304}}},
    };
    // The guard is built before the pattern, so every draw Generate makes comes from this case's
    // script.
    for (const Case& c : cases) {
        TScriptedRandom script(c.draws);
        TRandomOverride guard(script);
        TGamePattern p;
        // Generate reads FCount, so it must be set first.
        p.FCount = c.count;
        p.Generate();
        EXPECT_EQ(p.FRectangles, c.expected) << "count " << c.count;
        EXPECT_EQ(script.Taken(), 48);
        EXPECT_EQ(p.RemainingCount(), 0);
        EXPECT_EQ(p.FTryCount, 0);
    }
}

// The first 48 draws give rectangles of 64 x 312 = 19968 and 416 x 48 = 19968. Equal areas make
// Generate throw away the whole attempt and take 48 more draws, so 96 are taken in all. Only the
// second attempt's rectangles survive.
TEST(GamePatternTest, AttemptWithEqualAreasIsDiscardedWhole)
{
    // First attempt: rectangle 0 is 64 x 312 and rectangle 1 is 416 x 48, both 19968.
    // Second attempt: every coordinate of both rectangles differs from the first.
    TScriptedRandom script(Join({Repeat(0, 24), SwapOneAndEleven, SwapOneAndEleven,
                                 Identity, Identity, Repeat(0, 24)}));
    TRandomOverride guard(script);
    TGamePattern p;
    p.FCount = 2;
    p.Generate();
    EXPECT_EQ(script.Taken(), 96);
    const std::vector<TRect> expected = {{16, 148, 432, 196}, {32, 16, 416, 328}};
    EXPECT_EQ(p.FRectangles, expected);
}

// Each edge lives on a grid of twelve places: left 16..192 in steps of 16, right 256..432 stepping
// back from 432, top 16..148 in steps of 12, bottom 196..328 stepping back from 328. For example,
// 16 + 11 * 16 = 192. With twelve places per edge, up to twelve rectangles can all differ, which
// the size checks on the sets demand. The seed formula gives a different seed to every (count,
// seed) pair, since count stays below 7919.
TEST(GamePatternTest, InvariantsHoldForEveryCountOverManySeeds)
{
    for (int32_t count = 1; count <= 12; ++count) {
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            RandomSeed(seed * 7919u + static_cast<uint32_t>(count));
            TGamePattern p;
            p.FCount = count;
            p.Generate();
            ASSERT_EQ(p.FRectangles.size(), static_cast<size_t>(count));
            std::set<int32_t> lefts, rights, tops, bottoms, areas;
            for (const TRect& r : p.FRectangles) {
                ASSERT_EQ((r.left - 16) % 16, 0);
                ASSERT_TRUE(r.left >= 16 && r.left <= 192);
                ASSERT_EQ((432 - r.right) % 16, 0);
                ASSERT_TRUE(r.right >= 256 && r.right <= 432);
                ASSERT_EQ((r.top - 16) % 12, 0);
                ASSERT_TRUE(r.top >= 16 && r.top <= 148);
                ASSERT_EQ((328 - r.bottom) % 12, 0);
                ASSERT_TRUE(r.bottom >= 196 && r.bottom <= 328);
                // The middle block (192, 148)-(256, 196) lies inside every rectangle.
                ASSERT_TRUE(r.left <= 192 && r.top <= 148 && r.right >= 256 && r.bottom >= 196);
                lefts.insert(r.left);
                rights.insert(r.right);
                tops.insert(r.top);
                bottoms.insert(r.bottom);
                areas.insert(r.Area());
            }
            // Sets of size n mean no two rectangles share a left, right, top or bottom edge, or an
            // area.
            const auto n = static_cast<size_t>(count);
            ASSERT_EQ(lefts.size(), n);
            ASSERT_EQ(rights.size(), n);
            ASSERT_EQ(tops.size(), n);
            ASSERT_EQ(bottoms.size(), n);
            ASSERT_EQ(areas.size(), n);
        }
    }
}

// Counts below 1 generate one rectangle and counts above 12 generate twelve, but FCount itself is
// not rewritten.
TEST(GamePatternTest, CountOutsideTheRangeIsClamped)
{
    for (const auto& [count, expected] : {std::pair{0, 1}, {-3, 1}, {13, 12}, {1000, 12}}) {
        RandomSeed(5);
        TGamePattern p;
        p.FCount = count;
        p.Generate();
        EXPECT_EQ(p.FRectangles.size(), static_cast<size_t>(expected));
        EXPECT_EQ(p.FCount, count) << "the stored count is left to its owner";
    }
}

// StartTry copies the full pattern into FRemaining and adds one to FTryCount. A second StartTry
// restores every removed rectangle and clears the misses and the selection. Clear drops the
// pattern and the try count but keeps the count setting.
TEST(GamePatternTest, TriesCountAndRestartFromTheFullPattern)
{
    RandomSeed(11);
    TGamePattern p;
    p.Generate();
    EXPECT_TRUE(p.HasPattern());
    EXPECT_EQ(p.RemainingCount(), 0);
    p.StartTry();
    EXPECT_EQ(p.RemainingCount(), 6);
    EXPECT_EQ(p.FTryCount, 1);

    p.RemoveAt(2);
    p.RemoveAt(0);
    p.FMissCount = 2;
    p.FSelected = 1;
    p.StartTry();
    EXPECT_EQ(p.FRemaining, p.FRectangles);
    EXPECT_EQ(p.FTryCount, 2);
    EXPECT_EQ(p.FMissCount, 0);
    EXPECT_EQ(p.FSelected, -1);

    p.FCount = 3;
    EXPECT_EQ(p.FRectangles.size(), 6u) << "a new count waits for the next Generate";
    p.Clear();
    EXPECT_FALSE(p.HasPattern());
    EXPECT_EQ(p.FCount, 3);
    EXPECT_EQ(p.FTryCount, 0);
}

// RemoveAt clears a selection on the removed rectangle. It moves a selection after the removed one
// down by one and leaves an earlier one or -1 as it was. Each of the five rectangles is distinct,
// so a count of 0 proves the right one went.
TEST(GamePatternTest, RemoveAtKeepsTheSelectionOnItsRectangle)
{
    struct Case {
        int32_t selected, removed, expected;
    } cases[] = {{2, 2, -1}, {3, 1, 2}, {1, 3, 1}, {-1, 0, -1}, {0, 0, -1}, {4, 0, 3}};
    for (const Case& c : cases) {
        TGamePattern p;
        for (int32_t i = 0; i < 5; ++i) {
            p.FRemaining.push_back({i, i, 100 + i, 100 + i});
        }
        p.FSelected = c.selected;
        p.RemoveAt(c.removed);
        EXPECT_EQ(p.FSelected, c.expected) << c.selected << " minus " << c.removed;
        ASSERT_EQ(p.RemainingCount(), 4);
        EXPECT_EQ(std::count(p.FRemaining.begin(), p.FRemaining.end(),
                      TRect{c.removed, c.removed, 100 + c.removed, 100 + c.removed}),
            0);
    }
}

// A rectangle contains a point on its left and top edges but not on its right or bottom ones.
// IndexAt returns the first such rectangle and CoverCount counts them all.
TEST(GamePatternTest, QueriesWalkTheRemainingRectangles)
{
    TGamePattern p;
    p.FRemaining = {{100, 100, 200, 200}, {50, 50, 150, 150}, {120, 120, 130, 130}};
    EXPECT_EQ(p.IndexAt(125, 125), 0) << "lowest index wins";
    EXPECT_EQ(p.CoverCount(125, 125), 3);
    EXPECT_EQ(p.IndexAt(60, 60), 1);
    EXPECT_EQ(p.CoverCount(60, 60), 1);
    EXPECT_EQ(p.IndexAt(200, 150), -1) << "right edge is outside";
    EXPECT_EQ(p.IndexAt(199, 199), 0);
    EXPECT_EQ(p.IndexAt(150, 150), 0);
    EXPECT_EQ(p.CoverCount(10, 10), 0);
}

// Areas are B 2400, A 10000 and C 2520. A is largest but has no free corner, so the next largest
// with a free corner, C, is expected. Once C is gone, A's right corners are free and A wins.
TEST(GamePatternTest, ExpectedIndexPassesOverALargestRectangleWithCoveredCorners)
{
    TGamePattern p;
    // The middle one is the largest, but B covers its left corners and C its right ones.
    const TRect b{0, 0, 20, 120}, a{10, 10, 110, 110}, c{100, 0, 121, 120};
    p.FRemaining = {b, a, c};
    EXPECT_FALSE(p.HasFreeCorner(1));
    EXPECT_TRUE(p.HasFreeCorner(0));
    EXPECT_EQ(p.ExpectedIndex(), 2);

    p.RemoveAt(2);
    EXPECT_TRUE(p.HasFreeCorner(1));
    EXPECT_EQ(p.ExpectedIndex(), 1) << "with C gone the largest has free right corners";
    p.RemoveAt(1);
    p.RemoveAt(0);
    EXPECT_EQ(p.ExpectedIndex(), -1);
}

// Both areas are 100, so the earlier rectangle is chosen.
TEST(GamePatternTest, TiesGoToTheLowerIndex)
{
    TGamePattern p;
    p.FRemaining = {{0, 0, 10, 10}, {50, 50, 60, 60}};
    EXPECT_EQ(p.ExpectedIndex(), 0);
}

// Taking away the expected rectangle one at a time must always leave a next one until the full
// twelve-rectangle pattern is empty.
TEST(GamePatternTest, GeneratedPatternAlwaysHasAnExpectedRectangle)
{
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        RandomSeed(seed);
        TGamePattern p;
        p.FCount = 12;
        p.Generate();
        p.StartTry();
        while (p.RemainingCount() > 0) {
            const int32_t expected = p.ExpectedIndex();
            ASSERT_GE(expected, 0);
            p.RemoveAt(expected);
        }
    }
}
