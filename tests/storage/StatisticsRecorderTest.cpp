#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include <QCoreApplication>

#include "files/FileLock.h"
#include "storage/StatisticsRecorder.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"
#include "support/WriterHold.h"

namespace {

using namespace std::chrono_literals;

// A copy of the game: its view of the figures and its recorder, on the fixture's file.
struct TCopy {
    explicit TCopy(const std::string& path, std::chrono::milliseconds patience = 30ms)
        : Recorder(View, TStatisticsStore(path, patience))
    {
    }
    // Ends a try and waits for it to reach the file, or not.
    void EndTry(int32_t tryNumber, int32_t misses)
    {
        Recorder.TryEnded(tryNumber, misses);
        Recorder.WaitForWrites();
    }
    TGameStatistics View;
    TStatisticsRecorder Recorder;
};

class StatisticsRecorderTest : public ::testing::Test {
protected:
    std::string Path() const { return Folder.PathOf("Statistics.ini"); }
    TCountStatistics Stored(int32_t count = 6) const
    {
        TGameStatistics statistics;
        TStatisticsStore(Path()).Load(statistics);
        return statistics.For(count);
    }
    // Holds the lock that every copy needs to store, as a stuck copy would.
    void HoldLock() { Held.emplace(Path() + ".lock", 0ms); }
    void LetGo() { Held.reset(); }
    // Runs `action`, which must fail to store and say so in one line.
    template <class F>
    void FailsSaying(F action)
    {
        testing::internal::CaptureStderr();
        action();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.rfind("Quillory: statistics not saved to " + Path() + ": ", 0), 0u) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    }

    TTempFolder Folder;
    std::optional<TFileLock> Held;
    TWatchdog Watchdog{"a recorder test"};
};

// Tries over several patterns, perfect and missed, first tries and later ones: a shuffle of
// their order changes the streaks and the columns.
std::vector<std::pair<uint64_t, TEndedTry>> ManyTries()
{
    std::vector<std::pair<uint64_t, TEndedTry>> tries;
    for (uint64_t pattern = 1; pattern <= 24; ++pattern) {
        const int32_t tryCount = 1 + static_cast<int32_t>(pattern % 3);
        for (int32_t tryNumber = 1; tryNumber <= tryCount; ++tryNumber) {
            const int32_t misses = tryNumber < tryCount || pattern % 5 == 0 ? 1 : 0;
            tries.push_back({pattern, {pattern, 6, 0xE000 + pattern, tryNumber, misses}});
        }
    }
    return tries;
}

} // namespace

TEST_F(StatisticsRecorderTest, EachEndedTryGoesToTheFileAndTheView)
{
    TCopy copy(Path());
    copy.Recorder.PatternStarted(6, 0xA1);
    copy.EndTry(1, 2);
    copy.EndTry(2, 0);
    const TCountStatistics expected{1, {0, 1, 0, 0, 0}, 0, 0};
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(copy.View.For(6), expected);
    EXPECT_EQ(copy.Recorder.WaitingTries(), 0u);

    // A try on an empty board has no pattern to count.
    copy.Recorder.PatternCleared();
    copy.EndTry(1, 0);
    EXPECT_EQ(Stored(), expected);
}

// The writer tells the view through the event loop: a game that never waits still sees its
// figures move.
TEST_F(StatisticsRecorderTest, TheEventLoopBringsTheViewUpToDate)
{
    TestApplication();
    TCopy copy(Path());
    copy.Recorder.PatternStarted(6, 0xA1);
    copy.Recorder.TryEnded(1, 0);
    while (copy.View.For(6).Played == 0) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(copy.View.For(6), (TCountStatistics{1, {1, 0, 0, 0, 0}, 1, 1}));
    EXPECT_EQ(Stored(), copy.View.For(6));
}

// However the writer falls behind, the file gets the tries in the order they ended; a try's
// end never waits for it.
TEST_F(StatisticsRecorderTest, TriesEndingInQuickSuccessionKeepTheirOrder)
{
    const auto tries = ManyTries();
    TGameStatistics expected;
    TPatternProgress progress;
    for (const auto& [pattern, ended] : tries) {
        expected.TryEnded(ended, progress);
    }
    // Free, the writer takes the tries as they come, and tries end while it writes; that round
    // is played more than once, since where they fall differs from run to run.
    for (int round = 0; round < 6; ++round) {
        const bool writerHeld = round == 0;
        SCOPED_TRACE(writerHeld ? "the writer held until the last try" : "the writer free");
        std::filesystem::remove(Folder.Native("Statistics.ini"));
        TCopy copy(Path());
        std::optional<TWriterHold> hold;
        if (writerHeld) {
            hold.emplace(copy.Recorder.Writer());
        }
        uint64_t started = 0;
        for (const auto& [pattern, ended] : tries) {
            if (pattern != started) {
                copy.Recorder.PatternStarted(ended.Count, ended.Key);
                started = pattern;
            }
            copy.Recorder.TryEnded(ended.TryNumber, ended.Misses);
            if (!writerHeld && ended.Key % 4 == 0) {
                // Spread over the writes, as a player's tries are.
                std::this_thread::sleep_for(1ms);
            }
        }
        if (hold) {
            EXPECT_EQ(copy.Recorder.WaitingTries(), tries.size());
            hold->LetGo();
        }
        copy.Recorder.WaitForWrites();
        EXPECT_EQ(Stored(), expected.For(6));
        EXPECT_EQ(copy.View, expected);
        EXPECT_EQ(copy.Recorder.WaitingTries(), 0u);
    }
}

TEST_F(StatisticsRecorderTest, TriesThatCannotBeStoredWaitAndKeepTheirOrder)
{
    TCopy copy(Path());
    HoldLock();
    copy.Recorder.PatternStarted(6, 0xA1);
    FailsSaying([&] { copy.EndTry(1, 0); });
    copy.Recorder.PatternStarted(6, 0xA2);
    FailsSaying([&] { copy.EndTry(1, 3); });
    EXPECT_EQ(copy.Recorder.WaitingTries(), 2u);
    EXPECT_EQ(copy.View.For(6), TCountStatistics{}) << "the view shows what the file holds";
    EXPECT_FALSE(Folder.Exists("Statistics.ini"));

    LetGo();
    copy.Recorder.PatternStarted(6, 0xA3);
    copy.EndTry(1, 0);
    // Perfect, missed, perfect: in any other order the streaks would differ.
    EXPECT_EQ(Stored(), (TCountStatistics{3, {2, 0, 0, 0, 0}, 1, 1}));
    EXPECT_EQ(copy.View.For(6), Stored());
    EXPECT_EQ(copy.Recorder.WaitingTries(), 0u);
}

TEST_F(StatisticsRecorderTest, WaitingTriesAreStoredAtTheEndOrTold)
{
    for (const bool stuck : {false, true}) {
        Folder.Write("Statistics.ini", "");
        auto copy = std::make_unique<TCopy>(Path());
        HoldLock();
        copy->Recorder.PatternStarted(4, 0xB1);
        FailsSaying([&] { copy->EndTry(1, 0); });
        if (!stuck) {
            LetGo();
        }
        testing::internal::CaptureStderr();
        copy.reset();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Stored(4).Played, stuck ? 0 : 1) << stuck;
        EXPECT_EQ(said.empty(), !stuck) << said;
        LetGo();
    }
}

// The end of the game waits for the write under way and makes one last attempt at the tries
// that wait, within a bound that leaves room for a stuck lock; once done, the end of the
// recorder does not wait out the same stuck lock again.
TEST_F(StatisticsRecorderTest, FinishingWaitsForTheWriteUnderWayWithinABound)
{
    {
        // The game's own patience, so that the bound leaves the writer plenty of time.
        TCopy copy(Path(), TStatisticsStore::DefaultPatience);
        TWriterHold hold(copy.Recorder.Writer());
        copy.Recorder.PatternStarted(6, 0xF1);
        copy.Recorder.TryEnded(1, 0);
        hold.LetGoAfter(100ms);
        EXPECT_TRUE(copy.Recorder.Finish());
        EXPECT_EQ(Stored().Played, 1);
        EXPECT_EQ(copy.View.For(6).Played, 1);
    }
    {
        TCopy copy(Path());
        TWriterHold hold(copy.Recorder.Writer());
        copy.Recorder.PatternStarted(6, 0xF2);
        copy.Recorder.TryEnded(1, 0);
        EXPECT_FALSE(copy.Recorder.Finish()) << "a writer that never ends is not waited for";
        hold.LetGo();
        EXPECT_TRUE(copy.Recorder.WaitForWrites());
        EXPECT_EQ(Stored().Played, 2);
    }
    {
        TCopy copy(Path());
        HoldLock();
        copy.Recorder.PatternStarted(6, 0xF3);
        FailsSaying([&] { copy.EndTry(1, 0); });
        FailsSaying([&] { EXPECT_TRUE(copy.Recorder.Finish()); });
        testing::internal::CaptureStderr();
        EXPECT_TRUE(copy.Recorder.Finish());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "tried once at the end already";
        EXPECT_EQ(copy.Recorder.WaitingTries(), 1u);
        LetGo();
        copy.Recorder.PatternStarted(6, 0xF4);
        copy.Recorder.TryEnded(1, 0);
    }
    EXPECT_EQ(Stored().Played, 4) << "a try after the last attempt gets one of its own";
}

TEST_F(StatisticsRecorderTest, RefreshAndResetWorkOnTheFileAsItIsNow)
{
    TCopy first(Path());
    TCopy second(Path());
    first.Recorder.PatternStarted(6, 0xC1);
    first.EndTry(1, 0);
    second.Recorder.PatternStarted(6, 0xC2);
    second.EndTry(1, 0);
    EXPECT_EQ(first.View.For(6).Played, 1) << "until it looks again";
    first.Recorder.Refresh();
    EXPECT_EQ(first.View.For(6), (TCountStatistics{2, {2, 0, 0, 0, 0}, 2, 2}));

    // A reset that cannot reach the file changes nothing; the waiting try goes with the next.
    HoldLock();
    second.Recorder.PatternStarted(6, 0xC3);
    FailsSaying([&] { second.EndTry(1, 0); });
    FailsSaying([&] { EXPECT_FALSE(second.Recorder.Reset(6)); });
    EXPECT_EQ(second.View.For(6).Played, 2);
    LetGo();
    second.Recorder.Refresh();
    EXPECT_EQ(second.View.For(6).Played, 3) << "refreshing stores what waits";

    // The reset clears what the first copy stored too, and the first copy's next try counts
    // on from there.
    first.Recorder.PatternStarted(6, 0xC4);
    ASSERT_TRUE(second.Recorder.Reset(6));
    EXPECT_EQ(Stored(), TCountStatistics{});
    EXPECT_EQ(second.View.For(6), TCountStatistics{});
    first.EndTry(1, 0);
    EXPECT_EQ(Stored(), (TCountStatistics{1, {1, 0, 0, 0, 0}, 1, 1}));
}

// A refresh or a reset asked for while tries are on their way comes after them: the figures
// shown, and those cleared, include them.
TEST_F(StatisticsRecorderTest, RefreshAndResetComeAfterTheTriesOnTheirWay)
{
    TCopy copy(Path());
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "refresh");
        TWriterHold hold(copy.Recorder.Writer());
        copy.Recorder.PatternStarted(6, reset ? 0xC6 : 0xC5);
        copy.Recorder.TryEnded(1, 0);
        hold.LetGoAfter(50ms);
        if (reset) {
            EXPECT_TRUE(copy.Recorder.Reset(6));
        } else {
            copy.Recorder.Refresh();
        }
        EXPECT_EQ(copy.View.For(6).Played, reset ? 0 : 1);
        EXPECT_EQ(Stored(), copy.View.For(6));
        EXPECT_EQ(copy.Recorder.WaitingTries(), 0u);
    }
}

TEST_F(StatisticsRecorderTest, APatternPlayedBeforeIsToldAndNotCounted)
{
    TCopy first(Path());
    TCopy second(Path());
    EXPECT_FALSE(first.Recorder.PlayedBefore()) << "nothing on the board";
    first.Recorder.PatternStarted(6, 0xD1);
    EXPECT_FALSE(first.Recorder.PlayedBefore());
    first.EndTry(1, 1);
    EXPECT_FALSE(first.Recorder.PlayedBefore()) << "its own first play counts";

    // The same code in both copies at once: the second one to end a try finds it counted,
    // although its view had not seen it yet.
    second.Recorder.PatternStarted(6, 0xD1);
    EXPECT_FALSE(second.Recorder.PlayedBefore());
    second.EndTry(1, 0);
    EXPECT_TRUE(second.Recorder.PlayedBefore());
    EXPECT_EQ(Stored(), (TCountStatistics{1, {0, 0, 0, 0, 0}, 0, 0}));

    // The code again in the first copy: its view knows at once.
    first.Recorder.PatternStarted(6, 0xD1);
    EXPECT_TRUE(first.Recorder.PlayedBefore());
    first.EndTry(1, 0);
    EXPECT_TRUE(first.Recorder.PlayedBefore());
    EXPECT_EQ(Stored(), (TCountStatistics{1, {0, 0, 0, 0, 0}, 0, 0}));
    first.Recorder.PatternCleared();
    EXPECT_FALSE(first.Recorder.PlayedBefore());
}
