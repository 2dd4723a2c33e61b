/*
 * Checks how daily dates are read and written and how a TDailyRecord keeps results. D turns a
 * date's text into a year_month_day, and Record builds a whole record from short "date:s" or
 * "date:m" items, so each case can be written as plain text. The tests cover four rules of the
 * record: only a day's first result is kept, days outside what the date text can hold are refused,
 * streaks are counted by the calendar, and once the record is full the oldest days are dropped.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "storage/DailyDate.h"
#include "storage/DailyRecord.h"

namespace {

using namespace std::chrono;

year_month_day D(const char* text)
{
    // The optional is taken without a check, so callers pass only text that ReadDailyDate accepts.
    return *ReadDailyDate(text);
}

// A record from "date:s" (solved at the first try) and "date:m" (played otherwise) items.
TDailyRecord Record(const std::vector<std::string>& items)
{
    TDailyRecord record;
    for (const std::string& item : items) {
        // Any suffix other than 's' means a day played with misses, stored as {1, 2}. The first
        // ten characters, as in "2027-01-10" from "2027-01-10:s", are the date.
        const bool solved = item.back() == 's';
        EXPECT_TRUE(record.Add(D(item.substr(0, 10).c_str()), solved ? TDailyResult{1, 0} : TDailyResult{1, 2}));
    }
    return record;
}

TEST(DailyDateTest, ReadsOnlyWhatItWrites)
{
    EXPECT_EQ(DailyDateText(year_month_day{year(2027), January, day(4)}), "2027-01-04");
    // Years are padded to four digits, so year 1 is written "0001".
    EXPECT_EQ(DailyDateText(year_month_day{year(1), December, day(31)}), "0001-12-31");
    for (const char* good : {"2027-01-04", "2024-02-29", "0001-01-01", "9999-12-31"}) {
        ASSERT_TRUE(ReadDailyDate(good).has_value()) << good;
        EXPECT_EQ(DailyDateText(*ReadDailyDate(good)), good);
    }
    // Each field must have its exact width and be zero-padded. No sign, padding or trailing text
    // is allowed, and the date must exist on the calendar: 2023 has no February 29.
    for (const char* bad : {"", "2027-1-04", "2027-01-4", " 2027-01-04", "2027-01-04 ", "2027/01/04", "2023-02-29",
                            "2027-02-30", "2027-13-01", "2027-00-10", "2027-01-00", "0000-01-01", "+027-01-04",
                            "2027-01-0x", "20270104xx"}) {
        EXPECT_FALSE(ReadDailyDate(bad).has_value()) << bad;
    }
}

TEST(DailyRecordTest, ADayCountsOnceAtItsFirstResult)
{
    TDailyRecord record;
    EXPECT_TRUE(record.Add(D("2027-01-04"), {1, 3}));
    // A second result for a day already in the record is refused, and the first one, {1, 3},
    // stays.
    EXPECT_FALSE(record.Add(D("2027-01-04"), {2, 0}));
    ASSERT_NE(record.Find(D("2027-01-04")), nullptr);
    EXPECT_EQ(*record.Find(D("2027-01-04")), (TDailyResult{1, 3}));
    EXPECT_EQ(record.Find(D("2027-01-05")), nullptr);
    EXPECT_EQ(record.Played(), 1);
    EXPECT_EQ(record.SolvedFirst(), 0);

    // Days the file could not write back are not taken at all.
    const sys_days first = sys_days(D("0001-01-01"));
    // The day before 0001-01-01 falls in year 0000, and year 10000 needs five digits, so neither
    // could be written back in date form. February 30 is not a calendar day.
    EXPECT_FALSE(record.Add(year_month_day(first - days(1)), {1, 0}));
    EXPECT_FALSE(record.Add(year_month_day{year(10000), January, day(1)}, {1, 0}));
    EXPECT_FALSE(record.Add(year_month_day{year(2027), February, day(30)}, {1, 0}));
    EXPECT_TRUE(record.Add(year_month_day(first), {1, 0}));
    EXPECT_EQ(record.Played(), 2);
}

// A try given up before it ended leaves the counted one at try 2: solved, yet not at the
// first try, so it counts as a played day and ends a streak.
TEST(DailyRecordTest, OnlyTheFirstTryWithoutAMissIsSolvedFirst)
{
    EXPECT_TRUE((TDailyResult{1, 0}.SolvedFirst()));
    EXPECT_FALSE((TDailyResult{2, 0}.SolvedFirst()));
    EXPECT_FALSE((TDailyResult{1, 1}.SolvedFirst()));
}

TEST(DailyRecordTest, StreaksFollowTheCalendar)
{
    const struct {
        const char* Name;
        std::vector<std::string> Days;
        const char* Today;
        int32_t Current;
        int32_t Best;
    } cases[] = {
        {"nothing played", {}, "2027-01-10", 0, 0},
        {"today solved", {"2027-01-10:s"}, "2027-01-10", 1, 1},
        {"today not yet played keeps yesterday's run", {"2027-01-08:s", "2027-01-09:s"}, "2027-01-10", 2, 2},
        {"a missed day ends the run", {"2027-01-07:s", "2027-01-08:s"}, "2027-01-10", 0, 2},
        {"today played with misses ends it", {"2027-01-09:s", "2027-01-10:m"}, "2027-01-10", 0, 1},
        {"a gap inside the record splits runs", {"2027-01-01:s", "2027-01-02:s", "2027-01-03:s", "2027-01-05:s",
                                                 "2027-01-06:s"}, "2027-01-06", 2, 3},
        {"a day with misses splits runs", {"2027-01-01:s", "2027-01-02:m", "2027-01-03:s"}, "2027-01-03", 1, 1},
        {"across a month and a year", {"2026-12-30:s", "2026-12-31:s", "2027-01-01:s"}, "2027-01-01", 3, 3},
        {"across a leap day", {"2028-02-28:s", "2028-02-29:s", "2028-03-01:s"}, "2028-03-01", 3, 3},
        {"a day ahead of today is no part of today's run", {"2027-01-11:s"}, "2027-01-10", 0, 1},
    };
    for (const auto& c : cases) {
        const TDailyRecord record = Record(c.Days);
        // Example, "a gap inside the record": 01-01 to 01-03 make a run of 3, and 01-05 to 01-06 a
        // run of 2. With today being 01-06, the current streak is 2 and the best is 3.
        EXPECT_EQ(record.CurrentStreak(D(c.Today)), c.Current) << c.Name;
        EXPECT_EQ(record.BestStreak(), c.Best) << c.Name;
    }
}

TEST(DailyRecordTest, KeepsTheNewestDaysUpToItsCapacity)
{
    TDailyRecord record;
    const sys_days first = sys_days(D("2020-01-01"));
    // Days run from 2020-01-01 to 2020-01-01 plus total - 1. The three oldest, 01-01 to 01-03, do
    // not fit, so the first day still kept is 01-04. The days that remain are consecutive, so the
    // best streak equals Capacity.
    const auto total = static_cast<int>(TDailyRecord::Capacity) + 3;
    // Added newest first, so that the oldest are the last to come and the first to go.
    for (int offset = total - 1; offset >= 0; --offset) {
        record.Add(year_month_day(first + days(offset)), {1, 0});
    }
    EXPECT_EQ(record.Played(), static_cast<int32_t>(TDailyRecord::Capacity));
    EXPECT_EQ(record.Find(D("2020-01-03")), nullptr);
    EXPECT_NE(record.Find(D("2020-01-04")), nullptr);
    EXPECT_EQ(record.BestStreak(), static_cast<int32_t>(TDailyRecord::Capacity));
}

} // namespace
