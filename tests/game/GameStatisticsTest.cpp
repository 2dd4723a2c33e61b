#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "game/GameStatistics.h"

namespace {

// One event of the play field as the statistics see it: a new pattern, or a try that ended.
struct TEvent {
    int32_t tryNumber; // 0 for a new pattern
    int32_t misses = 0;
};
constexpr TEvent NewPattern{0};
constexpr TEvent Perfect(int32_t tryNumber) { return {tryNumber, 0}; }
constexpr TEvent Missed(int32_t tryNumber) { return {tryNumber, 2}; }

TCountStatistics Play(const std::vector<TEvent>& events, TCountStatistics start = {})
{
    TGameStatistics statistics;
    statistics.For(6) = start;
    for (const TEvent& e : events) {
        if (e.tryNumber == 0) {
            statistics.PatternStarted();
        } else {
            statistics.TryEnded(6, e.tryNumber, e.misses);
        }
    }
    return statistics.For(6);
}

} // namespace

TEST(GameStatisticsTest, APatternCountsFromItsFirstEndedTry)
{
    struct Case {
        const char* what;
        std::vector<TEvent> events;
        TCountStatistics expected;
    };
    const Case cases[] = {
        {"three perfect patterns", {NewPattern, Perfect(1), NewPattern, Perfect(1), NewPattern, Perfect(1)},
         {3, {3, 0, 0, 0, 0}, 3, 3}},
        {"solved at try 3, then again at try 4",
         {NewPattern, Missed(1), Missed(2), Perfect(3), Perfect(4)}, {1, {0, 0, 1, 0, 0}, 0, 0}},
        {"abandoned before any try ended", {NewPattern, NewPattern, NewPattern, Perfect(1)}, {1, {1, 0, 0, 0, 0}, 1, 1}},
        {"never solved without a miss", {NewPattern, Missed(1), Missed(2)}, {1, {0, 0, 0, 0, 0}, 0, 0}},
        {"a miss ends the streak, the best stays",
         {NewPattern, Perfect(1), NewPattern, Perfect(1), NewPattern, Missed(1), NewPattern, Perfect(1)},
         {4, {3, 0, 0, 0, 0}, 1, 2}},
        {"try 5 and later share a column", {NewPattern, Missed(1), Perfect(5), NewPattern, Missed(1), Perfect(9)},
         {2, {0, 0, 0, 0, 2}, 0, 0}},
        // Retried before the first try ended: the pattern counts at the try that ended, and
        // the streak is gone, for it was not solved at the first try.
        {"first ended try is the second", {NewPattern, Perfect(1), NewPattern, Perfect(2)}, {2, {1, 1, 0, 0, 0}, 0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Play(c.events), c.expected) << c.what;
    }
}

TEST(GameStatisticsTest, FiguresAtTheTopStayThere)
{
    constexpr int32_t top = std::numeric_limits<int32_t>::max();
    const TCountStatistics full{top, {top, top, top, top, top}, top, top};
    EXPECT_EQ(Play({NewPattern, Perfect(1)}, full), full);
}

TEST(GameStatisticsTest, EachCountKeepsItsOwnFigures)
{
    TGameStatistics statistics;
    statistics.PatternStarted();
    statistics.TryEnded(3, 1, 0);
    statistics.PatternStarted();
    statistics.TryEnded(12, 1, 1);
    EXPECT_EQ(statistics.For(3), (TCountStatistics{1, {1, 0, 0, 0, 0}, 1, 1}));
    EXPECT_EQ(statistics.For(12), (TCountStatistics{1, {0, 0, 0, 0, 0}, 0, 0}));
    EXPECT_EQ(statistics.For(6), TCountStatistics{});

    // Counts without figures take nothing and keep nothing.
    for (const int32_t count : {0, -1, 13}) {
        statistics.PatternStarted();
        statistics.TryEnded(count, 1, 0);
        EXPECT_EQ(statistics.For(count), TCountStatistics{}) << count;
        EXPECT_EQ(std::as_const(statistics).For(count), TCountStatistics{}) << count;
    }
    for (int32_t count = 1; count <= 12; ++count) {
        EXPECT_EQ(statistics.For(count).Played, count == 3 || count == 12 ? 1 : 0) << count;
    }
}
