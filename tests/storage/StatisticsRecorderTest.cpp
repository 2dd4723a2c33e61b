#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

#include "files/FileLock.h"
#include "storage/StatisticsRecorder.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

// A copy of the game: its view of the figures and its recorder, on the fixture's file.
struct TCopy {
    explicit TCopy(const std::string& path) : Recorder(View, TStatisticsStore(path, 30ms)) {}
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
        EXPECT_FALSE(action());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.rfind("Quillory: statistics not saved to " + Path() + ": ", 0), 0u) << said;
    }

    TTempFolder Folder;
    std::optional<TFileLock> Held;
};

} // namespace

TEST_F(StatisticsRecorderTest, EachEndedTryGoesToTheFileAndTheView)
{
    TCopy copy(Path());
    copy.Recorder.PatternStarted(6, 0xA1);
    EXPECT_TRUE(copy.Recorder.TryEnded(1, 2));
    EXPECT_TRUE(copy.Recorder.TryEnded(2, 0));
    const TCountStatistics expected{1, {0, 1, 0, 0, 0}, 0, 0};
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(copy.View.For(6), expected);
    EXPECT_EQ(copy.Recorder.WaitingTries(), 0u);

    // A try on an empty board has no pattern to count.
    copy.Recorder.PatternCleared();
    EXPECT_TRUE(copy.Recorder.TryEnded(1, 0));
    EXPECT_EQ(Stored(), expected);
}

TEST_F(StatisticsRecorderTest, TriesThatCannotBeStoredWaitAndKeepTheirOrder)
{
    TCopy copy(Path());
    HoldLock();
    copy.Recorder.PatternStarted(6, 0xA1);
    FailsSaying([&] { return copy.Recorder.TryEnded(1, 0); });
    copy.Recorder.PatternStarted(6, 0xA2);
    FailsSaying([&] { return copy.Recorder.TryEnded(1, 3); });
    EXPECT_EQ(copy.Recorder.WaitingTries(), 2u);
    EXPECT_EQ(copy.View.For(6), TCountStatistics{}) << "the view shows what the file holds";
    EXPECT_FALSE(Folder.Exists("Statistics.ini"));

    LetGo();
    copy.Recorder.PatternStarted(6, 0xA3);
    EXPECT_TRUE(copy.Recorder.TryEnded(1, 0));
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
        FailsSaying([&] { return copy->Recorder.TryEnded(1, 0); });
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

TEST_F(StatisticsRecorderTest, RefreshAndResetWorkOnTheFileAsItIsNow)
{
    TCopy first(Path());
    TCopy second(Path());
    first.Recorder.PatternStarted(6, 0xC1);
    first.Recorder.TryEnded(1, 0);
    second.Recorder.PatternStarted(6, 0xC2);
    second.Recorder.TryEnded(1, 0);
    EXPECT_EQ(first.View.For(6).Played, 1) << "until it looks again";
    first.Recorder.Refresh();
    EXPECT_EQ(first.View.For(6), (TCountStatistics{2, {2, 0, 0, 0, 0}, 2, 2}));

    // A reset that cannot reach the file changes nothing; the waiting try goes with the next.
    HoldLock();
    second.Recorder.PatternStarted(6, 0xC3);
    FailsSaying([&] { return second.Recorder.TryEnded(1, 0); });
    FailsSaying([&] { return second.Recorder.Reset(6); });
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
    first.Recorder.TryEnded(1, 0);
    EXPECT_EQ(Stored(), (TCountStatistics{1, {1, 0, 0, 0, 0}, 1, 1}));
}

TEST_F(StatisticsRecorderTest, APatternPlayedBeforeIsToldAndNotCounted)
{
    TCopy first(Path());
    TCopy second(Path());
    EXPECT_FALSE(first.Recorder.PlayedBefore()) << "nothing on the board";
    first.Recorder.PatternStarted(6, 0xD1);
    EXPECT_FALSE(first.Recorder.PlayedBefore());
    first.Recorder.TryEnded(1, 1);
    EXPECT_FALSE(first.Recorder.PlayedBefore()) << "its own first play counts";

    // The same code in both copies at once: the second one to end a try finds it counted,
    // although its view had not seen it yet.
    second.Recorder.PatternStarted(6, 0xD1);
    EXPECT_FALSE(second.Recorder.PlayedBefore());
    second.Recorder.TryEnded(1, 0);
    EXPECT_TRUE(second.Recorder.PlayedBefore());
    EXPECT_EQ(Stored(), (TCountStatistics{1, {0, 0, 0, 0, 0}, 0, 0}));

    // The code again in the first copy: its view knows at once.
    first.Recorder.PatternStarted(6, 0xD1);
    EXPECT_TRUE(first.Recorder.PlayedBefore());
    first.Recorder.TryEnded(1, 0);
    EXPECT_TRUE(first.Recorder.PlayedBefore());
    EXPECT_EQ(Stored(), (TCountStatistics{1, {0, 0, 0, 0, 0}, 0, 0}));
    first.Recorder.PatternCleared();
    EXPECT_FALSE(first.Recorder.PlayedBefore());
}
