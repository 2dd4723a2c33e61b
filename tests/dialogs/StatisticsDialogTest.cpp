/*
 * Checks that a TStatisticsDialog kept between showings opens each time as a new one does, and
 * that a reset asks only the prompter handed to that showing. Look takes a TFiguresSeen snapshot
 * of the count box, figure labels, chart columns, note, buttons, focus, geometry and grabbed
 * picture, and ExpectSame compares two snapshots field by field. The fixture holds a shown owner,
 * a steady cursor, statistics from Figures and a scripted prompter. Its Shown runs Execute through
 * WhenActive, looks, then closes with Close, and the reset callback each dialog gets clears the
 * fixture's statistics for one count.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "dialogs/ShownDialog.h"
#include "dialogs/StatisticsChart.h"
#include "dialogs/StatisticsDialog.h"
#include "support/ScriptedPrompter.h"

namespace {

// What the player meets in the dialog as it opens.
struct TFiguresSeen {
    std::string count, played, solved, current, best, focus;
    TStatisticsChart::TColumns columns{};
    // `resetDown` catches a Reset button left pressed; `noteShown` is whether NoteLabel is
    // visible.
    bool noteShown = false, resetEnabled = false, resetDown = false, closeDefault = false;
    QRect geometry;
    QImage picture;
};

std::string Text(QWidget& dialog, const char* label)
{
    return ChildOf<QLabel>(dialog, label).text().toStdString();
}

TFiguresSeen Look(QWidget& dialog)
{
    const auto& reset = ChildOf<QPushButton>(dialog, "ResetButton");
    return {ChildOf<QComboBox>(dialog, "CountBox").currentText().toStdString(),
            Text(dialog, "PlayedValue"),
            Text(dialog, "SolvedValue"),
            Text(dialog, "CurrentStreakValue"),
            Text(dialog, "BestStreakValue"),
            FocusName(dialog),
            ChildOf<TStatisticsChart>(dialog, "StatisticsChart").Columns(),
            ChildOf<QLabel>(dialog, "NoteLabel").isVisible(),
            reset.isEnabled(),
            reset.isDown(),
            ChildOf<QPushButton>(dialog, "CloseButton").isDefault(),
            dialog.geometry(),
            dialog.grab().toImage()};
}

void ExpectSame(const TFiguresSeen& seen, const TFiguresSeen& expected)
{
    EXPECT_EQ(seen.count, expected.count);
    EXPECT_EQ(seen.played, expected.played);
    EXPECT_EQ(seen.solved, expected.solved);
    EXPECT_EQ(seen.current, expected.current);
    EXPECT_EQ(seen.best, expected.best);
    EXPECT_EQ(seen.focus, expected.focus);
    EXPECT_EQ(seen.columns, expected.columns);
    EXPECT_EQ(seen.noteShown, expected.noteShown);
    EXPECT_EQ(seen.resetEnabled, expected.resetEnabled);
    EXPECT_EQ(seen.resetDown, expected.resetDown);
    EXPECT_EQ(seen.closeDefault, expected.closeDefault);
    EXPECT_EQ(seen.geometry, expected.geometry);
    // QImage is compared with == inside EXPECT_TRUE; the test saves both pictures when they
    // differ.
    EXPECT_TRUE(seen.picture == expected.picture);
}

void Close(QWidget& dialog)
{
    ChildOf<QPushButton>(dialog, "CloseButton").click();
}

// Figures that differ from count to count, so that a count shown by mistake shows.
TGameStatistics Figures()
{
    TGameStatistics statistics;
    for (int32_t count = 1; count <= TGamePattern::MaxCount; ++count) {
        // Every field depends on the count, so count 5 gets {15, {5, 2, 0, 1, 2}, 1, 5} and count
        // 6 gets {16, {6, 2, 0, 1, 0}, 2, 6}.
        statistics.For(count) = {10 + count, {count, 2, 0, 1, count % 3}, count % 4, count};
    }
    return statistics;
}

class StatisticsDialogTest : public ::testing::Test {
protected:
    StatisticsDialogTest()
    {
        TestApplication();
        // Each dialog, reused or new, is placed against this same shown owner, so their geometries
        // can be compared.
        Owner.setGeometry(120, 90, 640, 420);
        Owner.show();
    }

    TFiguresSeen Shown(TStatisticsDialog& dialog, int32_t count, bool playedBefore)
    {
        TFiguresSeen seen;
        // Execute takes the count to open at, the played-before flag and the prompter a reset
        // asks.
        WhenActive([&] { dialog.Execute(count, playedBefore, &Prompter); },
                   [&seen](QWidget& shown) { seen = Look(shown); }, Close);
        return seen;
    }
    std::function<void(int32_t)> ResetCount()
    {
        // Resets made in any dialog change the fixture's shared figures.
        return [this](int32_t count) { Statistics.Reset(count); };
    }

    const TSteadyCursor Steady;
    QWidget Owner;
    // Shared by every dialog of a test, so after a reset in a first showing the fresh dialog shows
    // the same reset figures as the reused one.
    TGameStatistics Statistics = Figures();
    TScriptedPrompter Prompter;
};

} // namespace

// Whatever the last showing chose, reset or focused, and whether it carried the note, the
// next one looks and answers as a new dialog does.
TEST_F(StatisticsDialogTest, ShownAgainItIsANewDialogToThePlayer)
{
    struct TCase {
        const char* name;
        std::function<void(QWidget&)> firstShowing;
    };
    const TCase cases[] = {
        {"another count chosen",
         [](QWidget& dialog) {
             // Two Down presses move the box to another count before Escape ends the showing.
             QTest::keyClick(&ChildOf<QComboBox>(dialog, "CountBox"), Qt::Key_Down);
             QTest::keyClick(&ChildOf<QComboBox>(dialog, "CountBox"), Qt::Key_Down);
             QTest::keyClick(&dialog, Qt::Key_Escape);
         }},
        {"a reset confirmed from the keyboard",
         [](QWidget& dialog) {
             // One Tab from the opening focus reaches Reset; Space presses it, the scripted mrOk
             // confirms, and Played drops to 0.
             QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
             EXPECT_EQ(FocusName(dialog), "ResetButton");
             QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);
             EXPECT_EQ(Text(dialog, "PlayedValue"), "0");
             QTest::keyClick(&dialog, Qt::Key_Escape);
         }},
        {"the focus left on Close",
         [](QWidget& dialog) {
             QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
             QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
             EXPECT_EQ(FocusName(dialog), "CloseButton");
             QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
         }},
    };
    // `round` varies the counts: `before` alternates 3 and 4 while `now` runs 7, 8, 9, 10, 11, 7
    // over the six rounds.
    int round = 0;
    for (const TCase& c : cases) {
        for (const bool noteNow : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (noteNow ? ", the note shown now" : ", the note shown before"));
            const int32_t before = 3 + round % 2;
            const int32_t now = 7 + round++ % 5;
            TStatisticsDialog dialog(&Owner, Statistics, ResetCount());
            // A scripted mrOk so that a reset in the first showing is confirmed.
            Prompter.Results = {mrOk};
            // The played-before flag is !noteNow here and noteNow in the next showing, so the
            // note's state flips between the two showings.
            WhenActive([&] { dialog.Execute(before, !noteNow, &Prompter); }, [](QWidget&) {}, c.firstShowing);
            const TFiguresSeen seen = Shown(dialog, now, noteNow);

            // Built after the reused dialog's showings, on the same statistics, so both see
            // identical figures.
            TStatisticsDialog fresh(&Owner, Statistics, ResetCount());
            const TFiguresSeen expected = Shown(fresh, now, noteNow);
            EXPECT_EQ(expected.count, std::to_string(now) + " rectangles");
            EXPECT_EQ(expected.focus, "CountBox");
            ExpectSame(seen, expected);
            if (seen.picture != expected.picture) {
                SaveDialogPicture(expected.picture, "statistics-dialog-fresh");
                SaveDialogPicture(seen.picture, std::string("statistics-dialog-after-") + c.name);
            }
        }
    }
}

// The prompter of a showing is the one asked; one that is gone is never asked later.
TEST_F(StatisticsDialogTest, AResetAsksThePrompterOfItsShowing)
{
    TStatisticsDialog dialog(&Owner, Statistics, ResetCount());
    TScriptedPrompter other;
    other.Results = {mrOk};
    const auto reset = [](QWidget& shown) {
        ChildOf<QPushButton>(shown, "ResetButton").click();
        Close(shown);
    };
    // Clicking Reset asks `other` once and, on its mrOk, clears count 5 to default figures.
    WhenActive([&] { dialog.Execute(5, false, &other); }, [](QWidget&) {}, reset);
    EXPECT_EQ(other.Messages.size(), 1u);
    EXPECT_EQ(Statistics.For(5), TCountStatistics{});
    // With no prompter, `other` must not be asked again and count 6 keeps its figures.
    WhenActive([&] { dialog.Execute(6, false, nullptr); }, [](QWidget&) {}, reset);
    EXPECT_EQ(other.Messages.size(), 1u);
    EXPECT_EQ(Statistics.For(6), Figures().For(6)) << "without a prompter a reset counts as cancelled";
}
