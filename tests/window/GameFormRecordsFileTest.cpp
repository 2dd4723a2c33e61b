#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <QLabel>
#include <QPushButton>

#include "files/IniFile.h"
#include "storage/DailyDate.h"
#include "storage/DailyStore.h"
#include "storage/StatisticsStore.h"
#include "support/FileWatch.h"
#include "support/StoredRecords.h"
#include "support/GameFormFixture.h"
#include "support/ModalDriver.h"
#include "support/Watchdog.h"

namespace {

std::chrono::year_month_day D(const char* text)
{
    return *ReadDailyDate(text);
}

// The statistics file holds both records, and the window reads it whole for either: these
// count its readings, which the start and each showing of the records pay for.
class GameFormRecordsFileTest : public GameFormFixture {
protected:
    std::string Path() const { return Folder.PathOf("Statistics.ini"); }
    void OpenOnToday()
    {
        Open();
        Form->FToday = [] { return D("2027-01-04"); };
    }
    TGameStatistics StoredStatistics() const { return ::StoredStatistics(Path()); }
    TDailyRecord StoredDaily() const { return ::StoredDaily(Path()); }
    // Another copy of the game stores a day and figures of its own.
    void AnotherCopyPlays() const
    {
        ASSERT_TRUE(TStatisticsStore(Path()).Update([](TGameStatistics& s) { s.For(12).Played = 5; }));
        ASSERT_TRUE(TDailyStore(Path()).Update([](TDailyRecord& r) { r.Add(D("2027-01-03"), {1, 0}); }));
    }
    // Opens the Statistics dialog and gives what its Daily page says was played.
    std::string ShowStatistics()
    {
        std::string played;
        WhenModalShown([&played](QWidget& modal) {
            if (auto* label = modal.findChild<QLabel*>(QStringLiteral("DailyPlayedValue"))) {
                played = label->text().toStdString();
            }
            modal.findChild<QPushButton*>(QStringLiteral("CloseButton"))->click();
        });
        Click("Statistics_MenuItem");
        return played;
    }
    // A try of a pattern of one rectangle, which is no day's pattern.
    void EndPlainTry() const
    {
        Box().OnPatternChanged(&Box(), TPatternChange{1, 0xA1});
        Box().OnTryEnded(&Box(), TTryEnd{1, 1, 0});
        Form->FStatisticsRecorder.WaitForWrites();
    }
    // The first try of the day's pattern, which both records count.
    void EndDailyTry()
    {
        Click("Daily_MenuItem");
        Box().OnTryEnded(&Box(), TTryEnd{static_cast<int32_t>(Pattern().FRectangles.size()), 1, 0});
        Form->FStatisticsRecorder.WaitForWrites();
    }

    TWatchdog Watchdog{"a records file test"};
};

TEST_F(GameFormRecordsFileTest, TheStartReadsTheFileOnceForBothRecords)
{
    Folder.Write("Statistics.ini", "[1 Rectangles]\r\nPlayed=3\r\n[Daily]\r\nDays=2027-01-03:1:0,2027-01-04:2:1\r\n");
    TFileWatch file(Folder.Folder(), "Statistics.ini");
    OpenOnToday();
    EXPECT_EQ(file.Counts(), (TFileWatch::TCounts{1, 0, 0}));
    EXPECT_EQ(Form->FStatistics.For(1).Played, 3);
    EXPECT_EQ(Form->FDaily.Played(), 2);
}

// Whatever waits to be stored when the dialog opens, the dialog shows this copy's tries and
// what another copy stored meanwhile; each store reads the file under the lock, and the
// records that had nothing stored share one reading. Nothing can be stored while a folder
// stands in the file's place, so the tries of a case wait until it is gone.
TEST_F(GameFormRecordsFileTest, EachShowingReadsTheFileOnceBesideItsStores)
{
    struct TCase {
        const char* name;
        bool statisticsWait;
        bool daysWait;
        TFileWatch::TCounts seen; // at the showing
    };
    const TCase cases[] = {
        {"nothing waits: one reading for both", false, false, {1, 0, 0}},
        {"statistics wait: their store, and a reading for the days", true, false, {2, 1, 0}},
        {"a day waits: its store, and a reading for the statistics", false, true, {2, 1, 0}},
        {"both wait: two stores and no reading", true, true, {2, 2, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Form.reset();
        std::filesystem::remove_all(Folder.Native("Statistics.ini"));
        OpenOnToday();

        std::filesystem::create_directory(Folder.Native("Statistics.ini"));
        testing::internal::CaptureStderr();
        if (c.daysWait) {
            EndDailyTry();
        } else if (c.statisticsWait) {
            EndPlainTry();
        }
        testing::internal::GetCapturedStderr();
        std::filesystem::remove(Folder.Native("Statistics.ini"));
        if (c.daysWait && !c.statisticsWait) {
            EndPlainTry(); // takes the waiting statistics along; the day waits on
        }
        ASSERT_EQ(Form->FStatisticsRecorder.WaitingTries() != 0, c.statisticsWait);
        ASSERT_EQ(Form->FDailyRecorder.Waiting() != 0, c.daysWait);
        AnotherCopyPlays();

        TFileWatch file(Folder.Folder(), "Statistics.ini");
        const std::string dailyPlayed = ShowStatistics();
        EXPECT_EQ(file.Counts(), c.seen);
        EXPECT_EQ(Form->FStatisticsRecorder.WaitingTries(), 0u);
        EXPECT_EQ(Form->FDailyRecorder.Waiting(), 0u);
        EXPECT_EQ(Form->FStatistics, StoredStatistics());
        EXPECT_EQ(Form->FStatistics.For(12).Played, 5);
        EXPECT_EQ(Form->FDaily, StoredDaily());
        EXPECT_EQ(dailyPlayed, c.daysWait ? "2" : "1");
    }
}

} // namespace
