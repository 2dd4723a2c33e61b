/*
 * Checks that one reading of Statistics.ini gives both the statistics and the daily record exactly
 * what their own stores would read. It also checks that refreshing both recorders, while another
 * copy holds the lock, shares that reading. Each test works on one file in a temporary folder,
 * with the Qt application set up and a watchdog alive for the test's length. The expected records
 * come from StoredStatistics and StoredDaily, which read the same file through each store
 * separately.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "files/FileLock.h"
#include "files/IniFile.h"
#include "storage/DailyDate.h"
#include "storage/DailyRecorder.h"
#include "storage/DailyStore.h"
#include "storage/RecordViews.h"
#include "storage/RecordsFile.h"
#include "storage/StatisticsRecorder.h"
#include "storage/StatisticsStore.h"
#include "support/FileWatch.h"
#include "support/StoredRecords.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"

namespace {

using namespace std::chrono_literals;

std::chrono::year_month_day D(const char* text)
{
    // Dereferences the parsed date without a check, so each caller passes a literal that
    // ReadDailyDate accepts.
    return *ReadDailyDate(text);
}

class RecordViewsTest : public ::testing::Test {
protected:
    RecordViewsTest() { TestApplication(); }

    std::string Path() const { return Folder.PathOf("Statistics.ini"); }
    // Each store's own reading of the file, the reference that a combined reading must equal.
    TGameStatistics StoredStatistics() const { return ::StoredStatistics(Path()); }
    TDailyRecord StoredDaily() const { return ::StoredDaily(Path()); }

    TTempFolder Folder;
    TWatchdog Watchdog{"a record views test"};
};

// One reading gives each record what its own store would have read, damage and all.
TEST_F(RecordViewsTest, OneReadingFallsBackForEachRecordAsItsStoreDoes)
{
    struct TCase {
        const char* name;
        const char* text; // nullptr: no file
        int32_t played;   // of 1 rectangle
        int32_t days;
    };
    // Compared by address at the top of the loop, not by content, to mark the case that puts a
    // folder where the file goes.
    static const char* const FolderInstead = "";
    // In the damaged case, Played=-4 is expected to read as 0, and only one of the four day
    // entries, 2027-01-05, is expected to count.
    const TCase cases[] = {
        {"no file", nullptr, 0, 0},
        {"both records", "[1 Rectangles]\r\nPlayed=3\r\n[Daily]\r\nDays=2027-01-04:1:0,2027-01-05:2:1\r\n", 3, 2},
        {"damaged figures and days",
         "[1 Rectangles]\r\nPlayed=-4\r\nBestStreak=2\r\n[Daily]\r\nDays=2027-02-30:1:0,x,2027-01-05:1:0,2027-01-06:0:0\r\n",
         0, 1},
        {"no daily section", "[1 Rectangles]\r\nPlayed=2\r\n", 2, 0},
        {"a folder in its place", FolderInstead, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all clears a folder left by the previous case as well as a file.
        std::filesystem::remove_all(Folder.Native("Statistics.ini"));
        if (c.text == FolderInstead) {
            std::filesystem::create_directory(Folder.Native("Statistics.ini"));
        } else if (c.text != nullptr) {
            Folder.Write("Statistics.ini", c.text);
        }
        const TRecords read = LoadRecords(Path());
        EXPECT_EQ(read.Statistics, StoredStatistics());
        EXPECT_EQ(read.Daily, StoredDaily());
        EXPECT_EQ(read.Statistics.For(1).Played, c.played);
        EXPECT_EQ(read.Daily.Played(), c.days);
    }
}

// Tries that cannot be stored (another copy holds the lock) leave both recorders to read the
// file: once between them, and what other copies stored before shows.
TEST_F(RecordViewsTest, StoresThatFailShareOneReading)
{
    ASSERT_TRUE(TStatisticsStore(Path()).Update([](TGameStatistics& s) { s.For(12).Played = 5; }));
    ASSERT_TRUE(TDailyStore(Path()).Update([](TDailyRecord& r) { r.Add(D("2027-01-03"), {1, 0}); }));

    TGameStatistics statisticsView;
    TDailyRecord dailyView;
    // A 30 ms patience makes each blocked store give up quickly; the daily recorder is handed the
    // statistics recorder's writer.
    TStatisticsRecorder statistics(statisticsView, TStatisticsStore(Path(), 30ms));
    TDailyRecorder daily(dailyView, TDailyStore(Path(), 30ms), &statistics.Writer());
    LoadRecordViews(Path(), statistics, daily);
    EXPECT_EQ(statisticsView.For(12).Played, 5);
    EXPECT_EQ(dailyView.Played(), 1);

    // Takes the lock as another copy of the game would, so the tries below cannot be stored.
    std::optional<TFileLock> held(std::in_place, TStatisticsStore(Path()).LockFileName(), 0ms);
    statistics.PatternStarted(1, 0xA1);
    daily.DayAnnounced(D("2027-01-04"));
    daily.PatternChanged();
    // The failed stores report on stderr; the capture is checked after the first refresh.
    testing::internal::CaptureStderr();
    statistics.TryEnded(1, 0);
    daily.TryEnded(1, 0);
    // Waits until the failed attempt is over, so exactly one try waits in each recorder.
    statistics.WaitForWrites();
    ASSERT_EQ(statistics.WaitingTries(), 1u);
    ASSERT_EQ(daily.Waiting(), 1u);
    // The copy that holds the lock changes the file meanwhile.
    TGameStatistics changed = StoredStatistics();
    // With the lock still held, the file is rewritten directly: count 12 goes from 5 to 6 plays
    // and the daily record gains 2027-01-02.
    changed.For(12).Played = 6;
    TMemIniFile ini(Path());
    WriteStatistics(ini, changed);
    WriteDaily(ini, [] {
        TDailyRecord record;
        record.Add(D("2027-01-02"), {2, 0});
        record.Add(D("2027-01-03"), {1, 0});
        return record;
    }());
    ini.UpdateFile();

    {
        // The watch counts only what happens to the file while this scope lives.
        TFileWatch file(Folder.Folder(), "Statistics.ini");
        RefreshRecordViews(Path(), statistics, daily);
        EXPECT_EQ(file.Counts(), (TFileWatch::TCounts{1, 0, 0}));
    }
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    // The views take the other copy's write: count 12 reads 6 plays and the daily record 2 days,
    // without the waiting tries.
    EXPECT_EQ(statisticsView, StoredStatistics());
    EXPECT_EQ(statisticsView.For(12).Played, 6);
    EXPECT_EQ(dailyView, StoredDaily());
    EXPECT_EQ(dailyView.Played(), 2);
    EXPECT_EQ(statistics.WaitingTries(), 1u) << "still waiting for the next chance";
    EXPECT_EQ(daily.Waiting(), 1u);

    // Once the lock is free, both stores go through and read nothing more.
    held.reset();
    {
        TFileWatch file(Folder.Folder(), "Statistics.ini");
        RefreshRecordViews(Path(), statistics, daily);
        EXPECT_EQ(file.Counts(), (TFileWatch::TCounts{2, 2, 0}));
    }
    EXPECT_EQ(statisticsView, StoredStatistics());
    // Count 1 shows one play, the try that waited; the daily record shows 3 days: 2027-01-02,
    // 2027-01-03 and the announced 2027-01-04.
    EXPECT_EQ(statisticsView.For(1).Played, 1);
    EXPECT_EQ(dailyView, StoredDaily());
    EXPECT_EQ(dailyView.Played(), 3);
}

} // namespace
