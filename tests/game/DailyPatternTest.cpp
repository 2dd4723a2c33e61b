#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "base/Random.h"
#include "game/DailyPattern.h"
#include "game/GamePattern.h"
#include "game/GamePatternCode.h"
#include "support/ScriptedRandom.h"

namespace {

using namespace std::chrono;

constexpr year_month_day Date(int y, unsigned m, unsigned d)
{
    return year_month_day{year(y), month(m), day(d)};
}

// The generator itself: the published first outputs of SplitMix64 from seed 0, so that a
// slip in a constant or a shift shows here rather than as a table of changed codes.
TEST(DailyPatternTest, SplitMix64GivesItsKnownSequence)
{
    TSplitMix64 random(0);
    EXPECT_EQ(random.Next(), 0xE220A8397B1DCDAFu);
    EXPECT_EQ(random.Next(), 0x6E789E6AA1B965F4u);
    EXPECT_EQ(random.Next(), 0x06C45D188009454Fu);
    EXPECT_EQ(random.Next(), 0xF88BB8A8724C81ECu);
}

// The patterns of these dates are what every player gets and shares: they never change.
// The table covers a whole week (every count), leap days, the epoch and the days before it.
TEST(DailyPatternTest, PinnedDatesKeepTheirPatterns)
{
    const struct {
        year_month_day Date;
        const char* Code;
    } cases[] = {
        {Date(2027, 1, 4), "4E09-MDZ6-QTNH-5"},                 // Monday
        {Date(2027, 1, 5), "5162-GKCD-68GP-TA4Q"},
        {Date(2027, 1, 6), "60CH-MXT8-3XJG-M3TE-RR"},
        {Date(2027, 1, 7), "72SJ-ZHF5-1QTG-2ZGS-SS6E"},
        {Date(2027, 1, 8), "82Y1-5NDE-WSEE-QMWE-RGNW-SY"},
        {Date(2027, 1, 9), "90XK-WJ2C-YHKW-ZE99-G3HF-H2EM"},
        {Date(2027, 1, 10), "A0ZD-KDAK-A95S-CV87-0TA1-59BH-2"}, // Sunday
        {Date(2026, 12, 16), "60D8-P3A2-PG61-BZR9-9Y"},
        {Date(2024, 2, 29), "705W-Q2B5-PB5Z-GFJ5-5ZXS"},
        {Date(2028, 2, 29), "50MT-2S1E-P62K-EKCA"},
        {Date(2000, 1, 1), "90S4-ZSMX-2855-A56W-JTRS-7420"},
        {Date(1970, 1, 1), "72WW-ZPSA-ZPW8-GNGG-ABCH"},
        {Date(1969, 12, 31), "62YC-JVMB-1GMT-3PW8-SG"},
        {Date(9999, 12, 31), "83J9-XGGS-XT03-7884-3VMY-EZ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PatternCode(DailyPattern(c.Date)), c.Code) << static_cast<int>(c.Date.year()) << "-"
                                                            << static_cast<unsigned>(c.Date.month()) << "-"
                                                            << static_cast<unsigned>(c.Date.day());
    }
}

TEST(DailyPatternTest, CountRisesFromMondayToSunday)
{
    // 2027-01-04 is a Monday.
    for (unsigned offset = 0; offset < 7; ++offset) {
        const year_month_day date = Date(2027, 1, 4 + offset);
        EXPECT_EQ(DailyCount(date), 4 + static_cast<int32_t>(offset)) << offset;
    }
    EXPECT_EQ(DailyCount(Date(1970, 1, 1)), 7); // a Thursday
    EXPECT_EQ(DailyCount(Date(2024, 2, 29)), 7);
}

// Every day of several years, and a few far off: a pattern generating could make, of the
// weekday's count, and each day its own.
TEST(DailyPatternTest, EveryDayHasAPossiblePatternOfItsOwn)
{
    std::set<std::string> codes;
    const sys_days first = sys_days(Date(2026, 1, 1));
    const int span = 3 * 366;
    for (int offset = 0; offset < span; ++offset) {
        const year_month_day date(first + days(offset));
        const std::vector<TRect> pattern = DailyPattern(date);
        ASSERT_EQ(static_cast<int32_t>(pattern.size()), DailyCount(date)) << offset;
        ASSERT_TRUE(IsPossiblePattern(pattern)) << offset;
        codes.insert(PatternCode(pattern));
    }
    EXPECT_EQ(codes.size(), static_cast<size_t>(span));
    for (const year_month_day date : {Date(1, 1, 1), Date(1969, 12, 31), Date(9999, 12, 31)}) {
        EXPECT_TRUE(IsPossiblePattern(DailyPattern(date)));
    }
}

// Neither the game's random source nor the Rectangle Count option take part: the day's
// pattern is the same however the game was seeded and whatever was drawn before.
TEST(DailyPatternTest, GameRandomAndCountOptionPlayNoPart)
{
    const year_month_day date = Date(2027, 1, 6);
    const std::vector<TRect> expected = DailyPattern(date);
    for (const int32_t draw : {0, 7, 0x7FFFFFFF}) {
        TScriptedRandom scripted({draw});
        const TRandomOverride guard(scripted);
        TGamePattern pattern;
        pattern.FCount = 12;
        pattern.Generate();
        EXPECT_EQ(DailyPattern(date), expected);
        EXPECT_EQ(scripted.Taken(), 48) << "the day's pattern took draws of its own";
    }
}

} // namespace
