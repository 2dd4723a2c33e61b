#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "game/GameStatistics.h"

namespace {

// One event of a copy of the game as the statistics see it: a new pattern (or one played
// again by its code), a try that ended, or a reset of the count.
struct TEvent {
    enum TKind { evNewPattern, evAgain, evTry, evReset } Kind;
    int32_t Number = 0; // the try number; for evAgain which started pattern (from 1) comes back
    int32_t Misses = 0;
};
constexpr TEvent NewPattern{TEvent::evNewPattern};
constexpr TEvent Again(int32_t pattern) { return {TEvent::evAgain, pattern}; }
constexpr TEvent Perfect(int32_t tryNumber) { return {TEvent::evTry, tryNumber, 0}; }
constexpr TEvent Missed(int32_t tryNumber) { return {TEvent::evTry, tryNumber, 2}; }
constexpr TEvent Reset{TEvent::evReset};

// One copy of the game playing patterns of six rectangles, as its board would report them.
class TCopy {
public:
    void Play(TGameStatistics& statistics, const TEvent& e)
    {
        switch (e.Kind) {
        case TEvent::evNewPattern:
            FKeys.push_back(0xA000 + FKeys.size());
            Start(FKeys.back());
            break;
        case TEvent::evAgain:
            Start(FKeys.at(static_cast<size_t>(e.Number - 1)));
            break;
        case TEvent::evTry:
            statistics.TryEnded({FSerial, 6, FKey, e.Number, e.Misses}, FProgress);
            break;
        case TEvent::evReset:
            statistics.Reset(6);
            break;
        }
    }
    const TPatternProgress& Progress() const { return FProgress; }

private:
    void Start(uint64_t key)
    {
        ++FSerial;
        FKey = key;
    }

    std::vector<uint64_t> FKeys;
    uint64_t FSerial = 0;
    uint64_t FKey = 0;
    TPatternProgress FProgress;
};

TCountStatistics Play(const std::vector<TEvent>& events, TCountStatistics start = {})
{
    TGameStatistics statistics;
    statistics.For(6) = start;
    TCopy copy;
    for (const TEvent& e : events) {
        copy.Play(statistics, e);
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

TEST(GameStatisticsTest, APatternPlayedAgainByItsCodeCountsNothing)
{
    struct Case {
        const char* what;
        std::vector<TEvent> events;
        TCountStatistics expected;
    };
    const Case cases[] = {
        {"one code three times", {NewPattern, Perfect(1), Again(1), Perfect(1), Again(1), Perfect(1)},
         {1, {1, 0, 0, 0, 0}, 1, 1}},
        {"a replay keeps the streak going", {NewPattern, Perfect(1), Again(1), Missed(1), NewPattern, Perfect(1)},
         {2, {2, 0, 0, 0, 0}, 2, 2}},
        {"a replay cannot solve what the first play did not",
         {NewPattern, Missed(1), Again(1), Perfect(1), Perfect(2)}, {1, {0, 0, 0, 0, 0}, 0, 0}},
        {"the first play's own retries still count", {NewPattern, Missed(1), Perfect(2), Again(1), Perfect(1)},
         {1, {0, 1, 0, 0, 0}, 0, 0}},
        {"an older pattern comes back among new ones",
         {NewPattern, Perfect(1), NewPattern, Missed(1), Again(1), Perfect(1), NewPattern, Perfect(1)},
         {3, {2, 0, 0, 0, 0}, 1, 1}},
        // Started again before any try of it ended: the second start is the first play.
        {"started twice, played once", {NewPattern, Again(1), Perfect(1)}, {1, {1, 0, 0, 0, 0}, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Play(c.events), c.expected) << c.what;
    }
}

TEST(GameStatisticsTest, AResetClearsTheFiguresButNotWhatWasPlayed)
{
    struct Case {
        const char* what;
        std::vector<TEvent> events;
        TCountStatistics expected;
    };
    const Case cases[] = {
        {"figures start over", {NewPattern, Perfect(1), Reset, NewPattern, Perfect(1)}, {1, {1, 0, 0, 0, 0}, 1, 1}},
        // Its play went with the reset, so its solving has nothing to join.
        {"a pattern counted before the reset solves into nothing", {NewPattern, Missed(1), Reset, Perfect(2)},
         {0, {0, 0, 0, 0, 0}, 0, 0}},
        {"a pattern counted before the reset stays played", {NewPattern, Perfect(1), Reset, Again(1), Perfect(1)},
         {0, {0, 0, 0, 0, 0}, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Play(c.events), c.expected) << c.what;
    }
}

// Two copies of the game take turns with the figures, as the file lets them: the figures
// come out as if one player had ended every try in that order.
TEST(GameStatisticsTest, CopiesSharingTheFiguresCountEachPatternOnce)
{
    TGameStatistics statistics;
    TCopy first;
    TCopy second;
    first.Play(statistics, NewPattern);
    second.Play(statistics, NewPattern); // the same key: one code played in both at once
    first.Play(statistics, Missed(1));
    second.Play(statistics, Perfect(1));
    EXPECT_EQ(first.Progress().Standing, TPatternStanding::psCounted);
    EXPECT_EQ(second.Progress().Standing, TPatternStanding::psReplayed);
    first.Play(statistics, Perfect(2));
    EXPECT_EQ(statistics.For(6), (TCountStatistics{1, {0, 1, 0, 0, 0}, 0, 0}));

    second.Play(statistics, NewPattern);
    second.Play(statistics, Perfect(1));
    first.Play(statistics, NewPattern); // the second copy's pattern: played already
    first.Play(statistics, Perfect(1));
    EXPECT_EQ(statistics.For(6), (TCountStatistics{2, {1, 1, 0, 0, 0}, 1, 1}));
    EXPECT_EQ(statistics.Patterns(6).Entries(),
              (std::vector<TCountedPatterns::TEntry>{{0xA000, false}, {0xA001, false}}));
}

TEST(GameStatisticsTest, FiguresAtTheTopStayThere)
{
    constexpr int32_t top = std::numeric_limits<int32_t>::max();
    const TCountStatistics full{top, {top, top, top, top, top}, top, top};
    EXPECT_EQ(Play({NewPattern, Perfect(1)}, full), full);
}

TEST(GameStatisticsTest, EachCountKeepsItsOwnFiguresAndPatterns)
{
    TGameStatistics statistics;
    TPatternProgress progress;
    statistics.TryEnded({1, 3, 0xB0, 1, 0}, progress);
    statistics.TryEnded({2, 12, 0xB0, 1, 1}, progress); // the same key in another count is another pattern
    EXPECT_EQ(statistics.For(3), (TCountStatistics{1, {1, 0, 0, 0, 0}, 1, 1}));
    EXPECT_EQ(statistics.For(12), (TCountStatistics{1, {0, 0, 0, 0, 0}, 0, 0}));
    EXPECT_EQ(statistics.For(6), TCountStatistics{});
    EXPECT_TRUE(statistics.Patterns(3).Contains(0xB0));
    EXPECT_TRUE(statistics.Patterns(12).Find(0xB0)->Open);
    statistics.Reset(12);
    EXPECT_FALSE(statistics.Patterns(12).Find(0xB0)->Open);
    EXPECT_EQ(statistics.For(3).Played, 1) << "a reset clears its own count only";

    // Counts without figures take nothing and keep nothing.
    for (const int32_t count : {0, -1, 13}) {
        statistics.TryEnded({static_cast<uint64_t>(20 + count), count, 0xC0, 1, 0}, progress);
        statistics.Reset(count);
        EXPECT_EQ(statistics.For(count), TCountStatistics{}) << count;
        EXPECT_EQ(std::as_const(statistics).For(count), TCountStatistics{}) << count;
        EXPECT_TRUE(std::as_const(statistics).Patterns(count).Entries().empty()) << count;
        EXPECT_TRUE(statistics.Patterns(count).Entries().empty()) << count;
    }
    for (int32_t count = 1; count <= 12; ++count) {
        EXPECT_EQ(statistics.For(count).Played, count == 3 ? 1 : 0) << count;
    }
}
