#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "files/FileLock.h"
#include "files/IniFile.h"
#include "storage/DailyDate.h"
#include "storage/DailyStore.h"
#include "storage/StatisticsStore.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::year_month_day;

year_month_day D(const char* text)
{
    return *ReadDailyDate(text);
}

class DailyStoreTest : public ::testing::Test {
protected:
    std::string Path() const { return Folder.PathOf("Statistics.ini"); }
    TDailyRecord Loaded() const
    {
        TDailyRecord record;
        record.Add(D("1999-09-09"), {9, 9}); // must be replaced
        TDailyStore(Path()).Load(record);
        return record;
    }
    bool Add(const char* date, TDailyResult result, std::chrono::milliseconds patience = 2000ms) const
    {
        return TDailyStore(Path(), patience)
            .Update([&](TDailyRecord& record) { record.Add(D(date), result); })
            .has_value();
    }

    TTempFolder Folder;
};

TEST_F(DailyStoreTest, ReadsTheDaysAndSkipsWhatIsDamaged)
{
    const struct {
        const char* Days;
        const char* Expected; // what the record writes back
    } cases[] = {
        {"2027-01-04:1:0,2027-01-05:1:2", "2027-01-04:1:0,2027-01-05:1:2"},
        {"2027-01-05:1:2,2027-01-04:2:0", "2027-01-04:2:0,2027-01-05:1:2"},
        {"2027-01-04:1:0,2027-01-04:1:5", "2027-01-04:1:0"},
        {"2027-01-04:0:0,2027-01-05:-1:0,2027-01-06:1:-2,2027-01-07:1,2027-01-08:1:0:0", ""},
        {"2027-02-30:1:0,2027-1-04:1:0,x:1:0,:1:0,2027-01-04:+1:0,2027-01-04:1:0x10", ""},
        {"2027-01-04:99999999999:0,2027-01-05:1:2147483647", "2027-01-05:1:2147483647"},
        {"\"2027-01-04:1:0\" ,, 2027-01-05:1:1 junk", "2027-01-04:1:0,2027-01-05:1:1"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const TDailyRecord record = ReadDaily(TMemIniFile::FromText(std::string("[Daily]\nDays=") + c.Days + "\n"));
        TMemIniFile written = TMemIniFile::FromText("");
        WriteDaily(written, record);
        EXPECT_EQ(written.ReadString("Daily", "Days", ""), c.Expected) << c.Days;
    }
}

TEST_F(DailyStoreTest, WhatCannotBeReadIsAnEmptyRecord)
{
    EXPECT_EQ(Loaded(), TDailyRecord{}) << "no file";
    Folder.Write("Statistics.ini", std::string(TMemIniFile::MaxFileSize + 1, 'x'));
    EXPECT_EQ(Loaded(), TDailyRecord{}) << "too large";
}

// The section comes with the first day stored: a file the daily pattern never touched keeps
// every byte, and the statistics and the days each keep the other's section.
TEST_F(DailyStoreTest, KeepsTheStatisticsAndTheirBytes)
{
    TGameStatistics statistics;
    statistics.For(6) = {3, {1, 1, 0, 0, 0}, 1, 2};
    ASSERT_TRUE(TStatisticsStore(Path()).Update([&](TGameStatistics& held) { held = statistics; }));
    const std::string before = Folder.Read("Statistics.ini");
    EXPECT_EQ(before.find("[Daily]"), std::string::npos);

    // A change that changes nothing writes nothing.
    ASSERT_TRUE(TDailyStore(Path()).Update([](TDailyRecord&) {}));
    EXPECT_EQ(Folder.Read("Statistics.ini"), before);

    ASSERT_TRUE(Add("2027-01-04", {1, 0}));
    EXPECT_NE(Folder.Read("Statistics.ini").find("[Daily]\r\nDays=2027-01-04:1:0\r\n"), std::string::npos);
    TGameStatistics read;
    TStatisticsStore(Path()).Load(read);
    EXPECT_EQ(read, statistics);

    ASSERT_TRUE(TStatisticsStore(Path()).Update([](TGameStatistics& held) { held.For(6).Played += 1; }));
    ASSERT_NE(Loaded().Find(D("2027-01-04")), nullptr);

    // The day already has its result: nothing is written, so the bytes stay.
    const std::string counted = Folder.Read("Statistics.ini");
    ASSERT_TRUE(Add("2027-01-04", {1, 4}));
    EXPECT_EQ(Folder.Read("Statistics.ini"), counted);
}

// The same lock as the statistics: while another copy holds it, nothing is written and the
// reason is told in one line.
TEST_F(DailyStoreTest, WaitsForTheStatisticsLock)
{
    const TFileLock held(TStatisticsStore(Path()).LockFileName(), 0ms);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Add("2027-01-04", {1, 0}, 30ms));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("Quillory: statistics not saved to " + Path() + ": ", 0), 0u) << said;
    EXPECT_FALSE(Folder.Exists("Statistics.ini"));
}

TEST_F(DailyStoreTest, ChangesTheFileAsItIsOnDisk)
{
    ASSERT_TRUE(Add("2027-01-04", {1, 0}));
    // Another copy's day, stored meanwhile by hand.
    Folder.Write("Statistics.ini", "[Daily]\r\nDays=2027-01-04:1:0,2027-01-05:1:1\r\n");
    const std::optional<TDailyRecord> stored =
        TDailyStore(Path()).Update([](TDailyRecord& record) { record.Add(D("2027-01-06"), {1, 0}); });
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Played(), 3);
    EXPECT_EQ(Loaded(), *stored);
}

} // namespace
