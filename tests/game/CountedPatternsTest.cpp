#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "base/Random.h"
#include "game/CountedPatterns.h"
#include "game/GamePattern.h"
#include "game/GamePatternCode.h"

namespace {

const std::vector<TRect> Single = {{48, 40, 400, 304}};

std::vector<uint64_t> Keys(const TCountedPatterns& patterns)
{
    std::vector<uint64_t> keys;
    for (const TCountedPatterns::TEntry& entry : patterns.Entries()) {
        keys.push_back(entry.Key);
    }
    return keys;
}

} // namespace

// Keys are kept in players' files: the same pattern must keep its key from one version of
// the game to the next, however it came to the board.
TEST(PatternKeyTest, IsTheStartOfTheCodesSha256)
{
    ASSERT_EQ(PatternCode(Single), "13NT-7");
    // printf 13NT-7 | sha256sum: 2a72861f7cf0d597...
    EXPECT_EQ(PatternKey(Single), 0x2a72861f7cf0u);

    RandomSeed(7);
    TGamePattern pattern;
    pattern.FCount = 12;
    pattern.Generate();
    const TPatternCodeResult read = ReadPatternCode(PatternCode(pattern.FRectangles));
    ASSERT_EQ(read.Error, TPatternCodeError::pcNone);
    EXPECT_EQ(PatternKey(read.Rectangles), PatternKey(pattern.FRectangles));
}

TEST(PatternKeyTest, DifferentPatternsHaveDifferentKeys)
{
    RandomSeed(11);
    std::set<uint64_t> keys;
    std::set<std::string> codes;
    for (int i = 0; i < 3000; ++i) {
        TGamePattern pattern;
        pattern.FCount = 1 + i % 12;
        pattern.Generate();
        codes.insert(PatternCode(pattern.FRectangles));
        const uint64_t key = PatternKey(pattern.FRectangles);
        EXPECT_LT(key, uint64_t{1} << TCountedPatterns::KeyBits);
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), codes.size());

    // Patterns that have no code (equal areas here) are told apart by their coordinates.
    const std::vector<TRect> equalAreas = {{16, 16, 432, 328}, {16, 16, 432, 328}};
    const std::vector<TRect> shifted = {{16, 16, 432, 328}, {32, 16, 448, 328}};
    ASSERT_EQ(PatternCode(equalAreas), "");
    EXPECT_EQ(PatternKey(equalAreas), PatternKey(equalAreas));
    EXPECT_NE(PatternKey(equalAreas), PatternKey(shifted));
    EXPECT_NE(PatternKey({}), PatternKey(equalAreas));
}

TEST(CountedPatternsTest, KeepsEachKeyOnceInTheOrderCounted)
{
    TCountedPatterns patterns;
    patterns.Add(3, true);
    patterns.Add(1, false);
    patterns.Add(3, false); // already there: stays as it was, where it was
    EXPECT_EQ(patterns.Entries(), (std::vector<TCountedPatterns::TEntry>{{3, true}, {1, false}}));
    ASSERT_NE(patterns.Find(3), nullptr);
    patterns.Find(3)->Open = false;
    EXPECT_FALSE(patterns.Find(3)->Open);
    EXPECT_EQ(patterns.Find(2), nullptr);
    EXPECT_FALSE(patterns.Contains(2));

    patterns.Add(2, true);
    patterns.Add(4, true);
    patterns.CloseAll();
    EXPECT_EQ(patterns.Entries(),
              (std::vector<TCountedPatterns::TEntry>{{3, false}, {1, false}, {2, false}, {4, false}}));
    patterns.Clear();
    EXPECT_TRUE(patterns.Entries().empty());
    EXPECT_FALSE(patterns.Contains(3));
}

TEST(CountedPatternsTest, TheOldestGoWhenFull)
{
    TCountedPatterns patterns;
    for (uint64_t key = 0; key < TCountedPatterns::Capacity; ++key) {
        patterns.Add(key, key == 0);
    }
    patterns.Add(TCountedPatterns::Capacity, false);
    patterns.Add(TCountedPatterns::Capacity + 1, false);
    ASSERT_EQ(patterns.Entries().size(), TCountedPatterns::Capacity);
    EXPECT_EQ(Keys(patterns).front(), 2u);
    EXPECT_EQ(Keys(patterns).back(), TCountedPatterns::Capacity + 1);
    EXPECT_FALSE(patterns.Contains(0));
    EXPECT_FALSE(patterns.Contains(1));

    // A dropped pattern counts as new again, and comes in as the newest.
    patterns.Add(0, true);
    EXPECT_EQ(Keys(patterns).back(), 0u);
    EXPECT_FALSE(patterns.Contains(2));
    EXPECT_EQ(patterns.Entries().size(), TCountedPatterns::Capacity);
}
