#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>

#include "files/FileLock.h"
#include "storage/DailyDate.h"
#include "storage/DailyRecorder.h"
#include "storage/RecordsFile.h"
#include "process/JobThread.h"
#include "storage/StatisticsStore.h"
#include "support/TempFolder.h"
#include "support/WriterHold.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::year_month_day;

year_month_day D(const char* text)
{
    return *ReadDailyDate(text);
}

// A copy of the game: its view of the record, read at its start as the game reads it, and its
// recorder, on the fixture's file.
struct TCopy {
    explicit TCopy(const std::string& path) : View(LoadRecords(path).Daily), Recorder(View, TDailyStore(path, 30ms)) {}
    // Puts the day's pattern of `date` on the board, as the window does.
    void PlayDay(const char* date)
    {
        Recorder.DayAnnounced(D(date));
        Recorder.PatternChanged();
    }
    TDailyRecord View;
    TDailyRecorder Recorder;
};

class DailyRecorderTest : public ::testing::Test {
protected:
    std::string Path() const { return Folder.PathOf("Statistics.ini"); }
    TDailyRecord Stored() const
    {
        TDailyRecord record;
        TDailyStore(Path()).Load(record);
        return record;
    }
    std::optional<TDailyResult> StoredDay(const char* date) const
    {
        const TDailyRecord record = Stored();
        const TDailyResult* result = record.Find(D(date));
        return result != nullptr ? std::optional(*result) : std::nullopt;
    }
    void HoldLock() { Held.emplace(TStatisticsStore(Path()).LockFileName(), 0ms); }

    TTempFolder Folder;
    std::optional<TFileLock> Held;
};

TEST_F(DailyRecorderTest, TheFirstEndedTryCountsAndLaterOnesArePractice)
{
    TCopy copy(Path());
    copy.PlayDay("2027-01-04");
    EXPECT_EQ(copy.Recorder.DayOnBoard(), D("2027-01-04"));
    EXPECT_TRUE(copy.Recorder.TryEnded(1, 2));
    EXPECT_TRUE(copy.Recorder.TryEnded(2, 0));
    EXPECT_EQ(StoredDay("2027-01-04"), (TDailyResult{1, 2}));
    EXPECT_EQ(copy.View, Stored());

    // The day's pattern again, from the menu: still practice.
    copy.PlayDay("2027-01-04");
    EXPECT_TRUE(copy.Recorder.TryEnded(1, 0));
    EXPECT_EQ(StoredDay("2027-01-04"), (TDailyResult{1, 2}));
}

TEST_F(DailyRecorderTest, OnlyTheAnnouncedPatternIsTheDays)
{
    TCopy copy(Path());
    copy.PlayDay("2027-01-04");
    // A new game, a code, the title screen: the next change was not announced.
    copy.Recorder.PatternChanged();
    EXPECT_FALSE(copy.Recorder.DayOnBoard());
    EXPECT_TRUE(copy.Recorder.TryEnded(1, 0));
    EXPECT_FALSE(Folder.Exists("Statistics.ini")) << "a try of no day's pattern writes nothing";
}

TEST_F(DailyRecorderTest, AnotherCopysResultForTheDayStands)
{
    TCopy first(Path());
    TCopy second(Path());
    first.PlayDay("2027-01-04");
    second.PlayDay("2027-01-04");
    EXPECT_TRUE(second.Recorder.TryEnded(1, 3));
    EXPECT_TRUE(first.Recorder.TryEnded(1, 0));
    EXPECT_EQ(StoredDay("2027-01-04"), (TDailyResult{1, 3}));
    EXPECT_EQ(first.View, Stored()) << "the view follows the file";
}

TEST_F(DailyRecorderTest, ResultsThatCannotBeStoredWaitForTheNextChance)
{
    auto copy = std::make_unique<TCopy>(Path());
    HoldLock();
    copy->PlayDay("2027-01-04");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(copy->Recorder.TryEnded(1, 1));
    EXPECT_FALSE(copy->Recorder.TryEnded(2, 0));
    copy->Recorder.Refresh();
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(copy->Recorder.Waiting(), 2u);
    EXPECT_FALSE(Folder.Exists("Statistics.ini"));

    Held.reset();
    copy->Recorder.Refresh();
    EXPECT_EQ(copy->Recorder.Waiting(), 0u);
    EXPECT_EQ(StoredDay("2027-01-04"), (TDailyResult{1, 1})) << "the first ended try, not the later one";

    // What still waits at the end goes then.
    copy->PlayDay("2027-01-05");
    HoldLock();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(copy->Recorder.TryEnded(1, 0));
    testing::internal::GetCapturedStderr();
    Held.reset();
    copy.reset();
    EXPECT_EQ(StoredDay("2027-01-05"), (TDailyResult{1, 0}));
}

// With a writer the file is written there: a try's end only queues its result, and each write
// takes from the waiting results just those it stored.
TEST_F(DailyRecorderTest, OnAWriterTheResultsFollowTheTryEnd)
{
    TJobThread writer;
    TDailyRecord view;
    TDailyRecorder recorder(view, TDailyStore(Path(), 30ms), &writer);
    const auto play = [&recorder](const char* date) {
        recorder.DayAnnounced(D(date));
        recorder.PatternChanged();
    };
    {
        TWriterHold hold(writer);
        play("2027-01-04");
        EXPECT_TRUE(recorder.TryEnded(1, 0));
        EXPECT_FALSE(Folder.Exists("Statistics.ini")) << "written on the press";
        EXPECT_EQ(recorder.Waiting(), 1u);
    }
    // The first write is done but not yet back on this thread when the next result comes,
    // and that one's write fails: coming back, the first must not take the second along.
    std::promise<void> firstDone;
    writer.Post([&firstDone] { firstDone.set_value(); });
    firstDone.get_future().wait();
    HoldLock();
    play("2027-01-05");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(recorder.TryEnded(2, 1));
    writer.Wait();
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(StoredDay("2027-01-04"), (TDailyResult{1, 0}));
    EXPECT_EQ(recorder.Waiting(), 1u);
    EXPECT_EQ(view.Played(), 1);

    Held.reset();
    recorder.Refresh();
    EXPECT_EQ(recorder.Waiting(), 0u);
    EXPECT_EQ(StoredDay("2027-01-05"), (TDailyResult{2, 1}));
    EXPECT_EQ(view.Played(), 2);
}

TEST_F(DailyRecorderTest, StartsFromTheFile)
{
    Folder.Write("Statistics.ini", "[Daily]\r\nDays=2027-01-04:1:0\r\n");
    TCopy copy(Path());
    EXPECT_EQ(copy.View.Played(), 1);
}

} // namespace
