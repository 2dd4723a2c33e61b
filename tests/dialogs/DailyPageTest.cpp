/*
 * Tests TDailyPage on a record of six January 2027 days, shown as of the 11th. It checks the
 * figures, the day marks on the calendar, the calendar's limits and the result line of the picked
 * day with its copy button. The fixture finds every widget by object name, so those names are part
 * of what is tested.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>

#include "dialogs/DailyPage.h"
#include "storage/DailyDate.h"
#include "support/QtApp.h"

namespace {

using std::chrono::year_month_day;

// The optional is dereferenced without a check, so every date written here must parse.
year_month_day D(const char* text)
{
    return *ReadDailyDate(text);
}

class DailyPageTest : public ::testing::Test {
protected:
    // Only a solve at the first try counts as solved. The 4th, 9th and 10th make 3, and the run of
    // the 9th and 10th gives both streaks of 2. The 6th, solved at try 2, is marked as played
    // only.
    DailyPageTest()
    {
        TestApplication();
        // Monday 4th solved at once, Tuesday 5th with two misses, Wednesday 6th solved after a
        // try given up, Friday 8th with one miss, Saturday 9th and Sunday 10th solved at once.
        Record.Add(D("2027-01-04"), {1, 0});
        Record.Add(D("2027-01-05"), {1, 2});
        Record.Add(D("2027-01-06"), {2, 0});
        Record.Add(D("2027-01-08"), {1, 1});
        Record.Add(D("2027-01-09"), {1, 0});
        Record.Add(D("2027-01-10"), {1, 0});
        Page.Show(Record, D("2027-01-11"));
    }
    // A missing label yields "no " plus its name, so the failed expectation names what was not
    // found.
    std::string Text(const char* name) const
    {
        const auto* label = Page.findChild<QLabel*>(QString::fromLatin1(name));
        return label != nullptr ? label->text().toStdString() : std::string("no ") + name;
    }
    QCalendarWidget& Calendar() const { return *Page.findChild<QCalendarWidget*>(QStringLiteral("DailyCalendar")); }
    QPushButton& Copy() const { return *Page.findChild<QPushButton*>(QStringLiteral("DailyCopyButton")); }
    // Selecting a date makes the page update its result line and copy button.
    void Pick(int day) const { Calendar().setSelectedDate(QDate(2027, 1, day)); }

    TDailyRecord Record;
    TDailyPage Page;
};

TEST_F(DailyPageTest, ShowsTheFiguresOfTheRecord)
{
    EXPECT_EQ(Text("DailyPlayedValue"), "6");
    EXPECT_EQ(Text("DailySolvedValue"), "3");
    EXPECT_EQ(Text("DailyCurrentStreakValue"), "2") << "today, the 11th, is not over yet";
    EXPECT_EQ(Text("DailyBestStreakValue"), "2");
}

// Unplayed days, the 7th and the 11th, must carry no background property at all, not merely a
// default colour.
TEST_F(DailyPageTest, MarksEachDayOfTheMonth)
{
    const struct {
        int Day;
        QColor Background; // invalid: no mark
    } cases[] = {
        {4, TDailyPage::SolvedColor}, {5, TDailyPage::PlayedColor}, {6, TDailyPage::PlayedColor},
        {7, QColor()},                {8, TDailyPage::PlayedColor}, {10, TDailyPage::SolvedColor},
        {11, QColor()},
    };
    for (const auto& c : cases) {
        const QTextCharFormat format = Calendar().dateTextFormat(QDate(2027, 1, c.Day));
        if (c.Background.isValid()) {
            EXPECT_EQ(format.background().color(), c.Background) << c.Day;
        } else {
            EXPECT_FALSE(format.hasProperty(QTextFormat::BackgroundBrush)) << c.Day;
        }
    }
    // Shown again with less, a day's mark goes with it.
    TDailyRecord fewer;
    fewer.Add(D("2027-01-05"), {1, 0});
    Page.Show(fewer, D("2027-01-11"));
    EXPECT_FALSE(Calendar().dateTextFormat(QDate(2027, 1, 4)).hasProperty(QTextFormat::BackgroundBrush));
    // In the smaller record the 5th is {1, 0}, so it turns from played to solved.
    EXPECT_EQ(Calendar().dateTextFormat(QDate(2027, 1, 5)).background().color(), TDailyPage::SolvedColor);
}

// The maximum date is today, so no later day can be picked.
TEST_F(DailyPageTest, OpensOnTodaysMonthWithNoDayAhead)
{
    EXPECT_EQ(Calendar().selectedDate(), QDate(2027, 1, 11));
    EXPECT_EQ(Calendar().monthShown(), 1);
    EXPECT_EQ(Calendar().yearShown(), 2027);
    EXPECT_EQ(Calendar().maximumDate(), QDate(2027, 1, 11));
    Calendar().showPreviousMonth();
    EXPECT_EQ(Calendar().monthShown(), 12) << "earlier months can be browsed";
}

// The line tells the day, its count and how the counted try went, never the pattern; a day
// without a result has none to copy.
TEST_F(DailyPageTest, ThePickedDaysResultLineIsCopiedWithOneClick)
{
    const struct {
        int Day;
        const char* Line;
    } cases[] = {
        {4, "Quillory 2027-01-04 \u00B7 4 rectangles \u00B7 solved at try 1"},
        {5, "Quillory 2027-01-05 \u00B7 5 rectangles \u00B7 2 misses"},
        {6, "Quillory 2027-01-06 \u00B7 6 rectangles \u00B7 solved at try 2"},
        {8, "Quillory 2027-01-08 \u00B7 8 rectangles \u00B7 1 miss"},
        {10, "Quillory 2027-01-10 \u00B7 10 rectangles \u00B7 solved at try 1"},
    };
    for (const auto& c : cases) {
        // The clipboard is cleared first, so its text can only have come from this click.
        QApplication::clipboard()->clear();
        Pick(c.Day);
        EXPECT_EQ(Text("DailyResultLine"), c.Line);
        ASSERT_TRUE(Copy().isEnabled()) << c.Day;
        Copy().click();
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.Line);
    }

    // "kept" shows that a disabled button leaves the clipboard alone, and an unplayed day gives an
    // empty ResultLine.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    Pick(7);
    EXPECT_EQ(Text("DailyResultLine"), "2027-01-07: not played");
    EXPECT_FALSE(Copy().isEnabled());
    EXPECT_TRUE(Page.ResultLine().isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "kept");
}

} // namespace
