/*
 * Drives the main window through the pattern of the day. It checks the menu command and the title
 * that marks the day's pattern. It checks which tries land in the statistics file's daily section
 * and that writing happens on the writer thread, not in the press. It also checks the statistics
 * dialog's daily page. The fixture swaps the window's clock for a settable Today, so a test can
 * move the date between commands.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "dialogs/DailyPage.h"
#include "game/DailyPattern.h"
#include "game/GamePatternCode.h"
#include "storage/DailyDate.h"
#include "storage/DailyStore.h"
#include "files/IniFile.h"
#include "support/GameFormFixture.h"
#include "support/ModalDriver.h"
#include "support/WriterHold.h"

namespace {

using std::chrono::year_month_day;

// Only for dates written in the tests: the parse result is dereferenced without a check.
year_month_day D(const char* text)
{
    return *ReadDailyDate(text);
}

class GameFormDailyTest : public GameFormFixture {
protected:
    void SetUp() override
    {
        Open();
        // The lambda reads the member on each call, so assigning Today later changes the date the
        // next command sees.
        Form->FToday = [this] { return Today; };
    }

    std::string Title() const { return Form->windowTitle().toStdString(); }
    std::string BoardCode() const { return PatternCode(Pattern().FRectangles); }

    // Removes every rectangle at a free corner of the one due, after `misses` looks at the
    // answer, each of which costs a miss.
    void FinishTry(int misses)
    {
        for (int i = 0; i < misses; ++i) {
            Box().ShowAnswer();
        }
        while (State() != gsFinished) {
            // A corner of r covered by no other rectangle is a point only r holds, so pressing it
            // selects r. This repeats, one rectangle per pass, until the try is finished.
            const TRect r = Pattern().FRemaining[static_cast<size_t>(Pattern().ExpectedIndex())];
            for (const TPoint corner : {TPoint{r.left, r.top}, TPoint{r.right - 1, r.top}, TPoint{r.left, r.bottom - 1},
                                        TPoint{r.right - 1, r.bottom - 1}}) {
                if (Pattern().CoverCount(corner.x, corner.y) == 1) {
                    Box().PressAt(corner.x, corner.y);
                    break;
                }
            }
        }
    }
    // What the file holds once the writes under way are done.
    std::string Days() const
    {
        Form->FStatisticsRecorder.Writer().Wait();
        return TMemIniFile(Folder.PathOf("Statistics.ini")).ReadString("Daily", "Days", "");
    }

    year_month_day Today = D("2027-01-04"); // a Monday
};

TEST_F(GameFormDailyTest, TheMenuItemPlaysTheDaysPatternWhateverTheCountOption)
{
    // The day's pattern (four rectangles on this Monday) is the same whatever count option is set,
    // and the option is left untouched.
    for (const int32_t option : {1, 6, 12}) {
        Pattern().FCount = option;
        Click("Daily_MenuItem");
        EXPECT_EQ(State(), gsNewGame);
        EXPECT_EQ(BoardCode(), PatternCode(DailyPattern(Today)));
        EXPECT_EQ(Pattern().FRectangles.size(), 4u) << "Monday's count";
        EXPECT_EQ(Pattern().FCount, option) << "the option stays as it was";
    }
}

TEST_F(GameFormDailyTest, TheTitleSaysSoWhileTheDaysPatternIsOnTheBoard)
{
    EXPECT_EQ(Title(), "Quillory");
    Click("Daily_MenuItem");
    EXPECT_EQ(Title(), "Quillory \u2013 Pattern of the Day 2027-01-04");
    Click("Retry_MenuItem");
    EXPECT_EQ(Title(), "Quillory \u2013 Pattern of the Day 2027-01-04") << "a retry keeps the pattern";

    Click("New_MenuItem");
    EXPECT_EQ(Title(), "Quillory");

    Click("Daily_MenuItem");
    // A pattern started directly, not by the daily command, clears the day from the title even
    // though its rectangles are the next day's pattern.
    Box().StartPattern(DailyPattern(D("2027-01-05"))); // as a code would
    EXPECT_EQ(Title(), "Quillory") << "the pattern of a code is no day's pattern, even a day's";

    Click("Daily_MenuItem");
    FinishTry(0);
    Box().PressAt(BoardCenterX, BoardCenterY); // the icon after a perfect try: a new pattern
    EXPECT_EQ(State(), gsNewGame);
    EXPECT_EQ(Title(), "Quillory");
}

TEST_F(GameFormDailyTest, TheFirstEndedTryCountsAndTheRestIsPractice)
{
    Click("New_MenuItem");
    FinishTry(0);
    EXPECT_EQ(Folder.Read("Statistics.ini").find("[Daily]"), std::string::npos)
        << "a player who never plays the day's pattern gets no daily section";

    Click("Daily_MenuItem");
    FinishTry(2);
    // As these expectations read, each counted day is date:try:misses, joined by commas. Here the
    // first try ended with two misses.
    EXPECT_EQ(Days(), "2027-01-04:1:2");
    Click("Retry_MenuItem");
    FinishTry(0);
    Click("Daily_MenuItem");
    FinishTry(0);
    // A retry and a second daily command on the same day are practice, so the record stays as it
    // was.
    EXPECT_EQ(Days(), "2027-01-04:1:2");

    // A try given up unfinished is no ended try: the next day counts its second.
    Today = D("2027-01-05");
    Click("Daily_MenuItem");
    // The retry leaves the first try unfinished, so the finished one is recorded as try 2 with no
    // misses.
    Click("Retry_MenuItem");
    FinishTry(0);
    EXPECT_EQ(Days(), "2027-01-04:1:2,2027-01-05:2:0");
}

TEST_F(GameFormDailyTest, TheDaysTryEndWritesNothingOnThePress)
{
    {
        // The hold keeps the writer busy, so nothing can reach the file until the scope ends. A
        // missing file then shows the finishing press only queued the write.
        TWriterHold hold(Form->FStatisticsRecorder.Writer());
        Click("Daily_MenuItem");
        FinishTry(1);
        EXPECT_FALSE(Folder.Exists("Statistics.ini")) << "written inside the finishing press";
    }
    // The hold's destructor lets the writer go, and Days waits for the queue, so the record is on
    // disk by this read.
    EXPECT_EQ(Days(), "2027-01-04:1:1");
}

// The day is taken when the command is given: a try finished after midnight counts for the
// day whose pattern it was, and the new day's pattern is a command away.
TEST_F(GameFormDailyTest, ATryFinishedAfterMidnightCountsForItsPatternsDay)
{
    // Today moves between the command and the finish, yet the record goes under the day the
    // command was given.
    Today = D("2027-01-04");
    Click("Daily_MenuItem");
    Today = D("2027-01-05");
    FinishTry(0);
    EXPECT_EQ(Days(), "2027-01-04:1:0");
    EXPECT_EQ(Title(), "Quillory \u2013 Pattern of the Day 2027-01-04");

    Click("Daily_MenuItem");
    EXPECT_EQ(BoardCode(), PatternCode(DailyPattern(D("2027-01-05"))));
    FinishTry(0);
    EXPECT_EQ(Days(), "2027-01-04:1:0,2027-01-05:1:0");
}

TEST_F(GameFormDailyTest, StatisticsHaveADailyPageOfTheFile)
{
    Click("Daily_MenuItem");
    FinishTry(0);
    // Another copy's day, stored meanwhile.
    ASSERT_TRUE(TDailyStore(Folder.PathOf("Statistics.ini")).Update([](TDailyRecord& record) {
        record.Add(D("2027-01-03"), {1, 0});
    }));

    // Filled inside the modal handler and checked after Click returns. found starts false,
    // resetOnDaily true and resetOnCounts false, so a handler that never ran fails every check.
    struct {
        bool found = false;
        std::string played;
        std::string streak;
        std::string line;
        bool resetOnDaily = true;
        bool resetOnCounts = false;
        bool countFocused = false;
    } seen;
    WhenModalShown([&seen](QWidget& modal) {
        // The tabs come first in the dialog, yet the count box keeps the focus it always had.
        seen.countFocused = modal.focusWidget() != nullptr &&
                            modal.focusWidget()->objectName() == QStringLiteral("CountBox");
        auto* pages = modal.findChild<QTabWidget*>(QStringLiteral("Pages"));
        // The static_cast is unchecked, so the widget named DailyPage must be a TDailyPage.
        auto* page = static_cast<TDailyPage*>(modal.findChild<QWidget*>(QStringLiteral("DailyPage")));
        auto* reset = modal.findChild<QPushButton*>(QStringLiteral("ResetButton"));
        seen.found = pages != nullptr && page != nullptr && reset != nullptr;
        if (seen.found) {
            EXPECT_EQ(pages->tabText(pages->indexOf(page)).toStdString(), "Daily");
            pages->setCurrentWidget(page);
            seen.resetOnDaily = reset->isEnabled();
            seen.played = page->findChild<QLabel*>(QStringLiteral("DailyPlayedValue"))->text().toStdString();
            seen.streak = page->findChild<QLabel*>(QStringLiteral("DailyCurrentStreakValue"))->text().toStdString();
            seen.line = page->ResultLine().toStdString();
            // Going back to the first tab shows that Reset's enabled state follows the page on
            // show.
            pages->setCurrentIndex(0);
            seen.resetOnCounts = reset->isEnabled();
        }
        // The dialog is closed from inside, or the modal Click that opened it would not return.
        modal.findChild<QPushButton*>(QStringLiteral("CloseButton"))->click();
    });
    Click("Statistics_MenuItem");
    ASSERT_TRUE(seen.found);
    // Two days are in the file, 2027-01-03 from the store and 2027-01-04 played here. So played is
    // 2, and the back-to-back days make a current streak of 2.
    EXPECT_EQ(seen.played, "2");
    EXPECT_EQ(seen.streak, "2");
    // The line is for 2027-01-04, the later stored day and the one played here, solved at try 1
    // with its four rectangles.
    EXPECT_EQ(seen.line, "Quillory 2027-01-04 \u00B7 4 rectangles \u00B7 solved at try 1");
    EXPECT_FALSE(seen.resetOnDaily) << "Reset clears a count, which the daily page has not";
    EXPECT_TRUE(seen.resetOnCounts);
    EXPECT_TRUE(seen.countFocused);
}

} // namespace
