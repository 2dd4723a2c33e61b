#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>
#include <variant>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "support/GameFormFixture.h"
#include "dialogs/PatternCodeDialog.h"
#include "dialogs/StatisticsChart.h"
#include "dialogs/StatisticsDialog.h"
#include "game/GameColors.h"
#include "game/GamePatternCode.h"
#include "storage/StatisticsStore.h"
#include "support/FileWatch.h"
#include "support/ModalDriver.h"
#include "support/Watchdog.h"
#include "support/WriterHold.h"
#include "texts/DialogTexts.h"

namespace {

using namespace std::chrono_literals;

// One rectangle around the middle, solved by a press anywhere on it; `slot` 0 to 11 picks
// one of the twelve such patterns, each a pattern of its own.
std::vector<TRect> SingleAt(int32_t slot)
{
    return {{16 + 16 * slot, 16 + 12 * slot, 432 - 16 * slot, 328 - 12 * slot}};
}
const std::vector<TRect> Single = SingleAt(2);
// Nine rectangles: the code of a pattern of another count than the option's 6.
const std::vector<TRect> Nine = {
    {16, 16, 432, 328},  {32, 28, 416, 316},  {48, 40, 400, 304},  {64, 52, 384, 292}, {80, 64, 368, 280},
    {96, 76, 352, 268},  {112, 88, 336, 256}, {128, 100, 320, 244}, {144, 112, 304, 232}};

class GameFormRecordsTest : public GameFormFixture {
protected:
    void SetUp() override { Open(); }

    template <class T>
    static T& Child(QWidget& modal, const char* name)
    {
        T* child = modal.findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr) {
            ADD_FAILURE() << "no " << name;
            // A stand-in that is never shown, so that the test goes on to its other checks.
            static T* const missing = new T;
            return *missing;
        }
        return *child;
    }
    static void Press(QWidget& modal, const char* button) { Child<QPushButton>(modal, button).click(); }
    static std::string Text(QWidget& modal, const char* label)
    {
        return Child<QLabel>(modal, label).text().toStdString();
    }

    // Plays the single rectangle once: with a miss (the answer shown first) or without.
    void PlaySingleTry(bool withMiss)
    {
        if (withMiss) {
            Box().ShowAnswer();
        }
        Box().PressAt(BoardCenterX, BoardCenterY);
        ASSERT_EQ(State(), gsFinished);
    }
    // Plays `code` from Game > Pattern Code.
    void PlayCode(const std::string& code)
    {
        WhenModalShown([&code](QWidget& modal) {
            Child<QLineEdit>(modal, "CodeEdit").setText(QString::fromStdString(code));
            Press(modal, "PlayButton");
        });
        Click("PatternCode_MenuItem");
        ASSERT_EQ(State(), gsNewGame);
    }
    // What the statistics dialog shows, read and closed again.
    struct TDialogSeen {
        std::string played;
        bool noteShown = false;
        std::string note;
    };
    TDialogSeen ShowDialog()
    {
        TDialogSeen seen;
        WhenModalShown([&seen](QWidget& modal) {
            seen.played = Text(modal, "PlayedValue");
            seen.noteShown = Child<QLabel>(modal, "NoteLabel").isVisible();
            seen.note = Text(modal, "NoteLabel");
            Press(modal, "CloseButton");
        });
        Click("Statistics_MenuItem");
        return seen;
    }
    bool NoteShown()
    {
        const TDialogSeen seen = ShowDialog();
        EXPECT_EQ(seen.note, StatisticsPlayedBeforeText());
        return seen.noteShown;
    }
    std::string DialogPlayed() { return ShowDialog().played; }
    // What the file holds once the window's writes are done.
    TCountStatistics Stored(int32_t count) const
    {
        Form->FStatisticsRecorder.WaitForWrites();
        return StoredNow(count);
    }
    // What the file holds this moment.
    TCountStatistics StoredNow(int32_t count) const
    {
        TGameStatistics statistics;
        TStatisticsStore(Folder.PathOf("Statistics.ini")).Load(statistics);
        return statistics.For(count);
    }
};

} // namespace

TEST_F(GameFormRecordsTest, PatternCodeShowsTheCodeOfTheBoardAndCopiesIt)
{
    struct Seen {
        std::string text, selected, title;
        bool focused = false;
    };
    for (const bool playing : {false, true}) {
        if (playing) {
            Click("New_MenuItem");
        }
        const std::vector<TRect> before = Pattern().FRectangles;
        Seen seen;
        QApplication::clipboard()->clear();
        WhenModalShown([&seen](QWidget& modal) {
            auto& edit = Child<QLineEdit>(modal, "CodeEdit");
            seen = {edit.text().toStdString(), edit.selectedText().toStdString(), modal.windowTitle().toStdString(),
                    modal.focusWidget() == &edit};
            Press(modal, "CopyButton");
            Press(modal, "CloseButton");
        });
        Click("PatternCode_MenuItem");
        EXPECT_EQ(seen.title, "Pattern Code");
        EXPECT_EQ(seen.text, playing ? PatternCode(before) : "");
        EXPECT_EQ(seen.selected, seen.text);
        EXPECT_TRUE(seen.focused);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), seen.text);
        EXPECT_EQ(State(), playing ? gsNewGame : gsTitle);
        EXPECT_EQ(Pattern().FRectangles, before);
    }
}

TEST_F(GameFormRecordsTest, AGoodCodeStartsItsPatternAsANewGame)
{
    Click("New_MenuItem");
    Click("Answer_MenuItem");
    Click("Retry_MenuItem");
    ASSERT_EQ(Box().FClouds->Count(), 1);
    const std::string code = PatternCode(Nine);
    WhenModalShown([&code](QWidget& modal) {
        auto& edit = Child<QLineEdit>(modal, "CodeEdit");
        edit.clear();
        // Typed loosely, as a player might, and taken with Enter.
        QTest::keyClicks(&edit, QString::fromStdString(" " + code).toLower().replace('-', ' '));
        QTest::keyClick(&edit, Qt::Key_Return);
    });
    Click("PatternCode_MenuItem");
    EXPECT_EQ(State(), gsNewGame);
    EXPECT_EQ(Pattern().FRectangles, Nine);
    EXPECT_EQ(Pattern().FRemaining, Nine);
    EXPECT_EQ(Pattern().FTryCount, 1);
    EXPECT_EQ(Pattern().FMissCount, 0);
    EXPECT_EQ(Box().FClouds->Count(), 0);
    EXPECT_EQ(Pattern().FCount, 6) << "the option keeps its count";
    EXPECT_TRUE(Item("Retry_MenuItem")->isEnabled());
}

TEST_F(GameFormRecordsTest, ARefusedCodeSaysWhyAndChangesNothing)
{
    Click("New_MenuItem");
    const std::vector<TRect> before = Pattern().FRectangles;
    std::string good = PatternCode(Nine);
    std::string wrong = good;
    wrong[1] = wrong[1] == 'A' ? 'B' : 'A';
    for (const std::string& text : {std::string(), std::string("9ABU"), wrong, good.substr(0, good.size() - 2)}) {
        std::string reason;
        bool stillOpen = false;
        WhenModalShown([&](QWidget& modal) {
            Child<QLineEdit>(modal, "CodeEdit").setText(QString::fromStdString(text));
            Press(modal, "PlayButton");
            stillOpen = modal.isVisible();
            reason = Text(modal, "ReasonLabel");
            // Editing the code takes the old reason away.
            QTest::keyClick(&Child<QLineEdit>(modal, "CodeEdit"), Qt::Key_End);
            QTest::keyClick(&Child<QLineEdit>(modal, "CodeEdit"), Qt::Key_0);
            EXPECT_EQ(Text(modal, "ReasonLabel"), "");
            QTest::keyClick(&modal, Qt::Key_Escape);
        });
        Click("PatternCode_MenuItem");
        EXPECT_TRUE(stillOpen) << text;
        EXPECT_EQ(reason, PatternCodeReason(ReadPatternCode(text))) << text;
        EXPECT_FALSE(reason.empty()) << text;
        EXPECT_EQ(State(), gsNewGame) << text;
        EXPECT_EQ(Pattern().FRectangles, before) << text;
        EXPECT_EQ(Pattern().FTryCount, 1) << text;
    }
}

TEST_F(GameFormRecordsTest, EveryRefusalHasItsOwnSentence)
{
    std::set<std::string> sentences;
    for (const auto error : {TPatternCodeError::pcEmpty, TPatternCodeError::pcBadCharacter,
                             TPatternCodeError::pcBadCount, TPatternCodeError::pcBadLength,
                             TPatternCodeError::pcBadCheck, TPatternCodeError::pcNoPattern,
                             TPatternCodeError::pcEqualAreas}) {
        const std::string sentence = PatternCodeReason({error, {}, 'I'});
        EXPECT_EQ(sentence.back(), '.') << sentence;
        sentences.insert(sentence);
    }
    EXPECT_EQ(sentences.size(), 7u);
    EXPECT_NE(PatternCodeReason({TPatternCodeError::pcBadCharacter, {}, '%'}).find("\"%\""), std::string::npos);
    EXPECT_EQ(PatternCodeReason({TPatternCodeError::pcBadCharacter, {}, '\xC3'}).find('\xC3'), std::string::npos);
    EXPECT_EQ(PatternCodeReason({}), "");
}

TEST_F(GameFormRecordsTest, EveryEndedTryIsStoredBesideTheSettings)
{
    EXPECT_EQ(Form->StatisticsFilePath(), Folder.PathOf("Statistics.ini"));

    Box().StartPattern(SingleAt(0));
    PlaySingleTry(false);
    EXPECT_EQ(Stored(1), (TCountStatistics{1, {1, 0, 0, 0, 0}, 1, 1}));

    Box().StartPattern(SingleAt(1));
    PlaySingleTry(true);
    EXPECT_EQ(Stored(1), (TCountStatistics{2, {1, 0, 0, 0, 0}, 0, 1}));
    Box().PressAt(BoardCenterX, BoardCenterY); // the centre retries
    ASSERT_EQ(State(), gsRetry);
    PlaySingleTry(false);
    EXPECT_EQ(Stored(1), (TCountStatistics{2, {1, 1, 0, 0, 0}, 0, 1}));

    // A pattern left before a try ended is not played.
    Click("New_MenuItem");
    Click("New_MenuItem");
    Click("RectangleCount_MenuItem"); // cancelled: the game goes on
    EXPECT_EQ(Stored(6), TCountStatistics{});
    EXPECT_FALSE(Folder.Exists("Settings.ini")) << "statistics leave the settings alone";

    // The next run starts from what was stored.
    Form.reset();
    Open();
    Box().StartPattern(SingleAt(2));
    PlaySingleTry(false);
    EXPECT_EQ(Stored(1), (TCountStatistics{3, {2, 1, 0, 0, 0}, 1, 1}));
}

// The press that ends a try must not wait for the lock and the disk: the file is written
// aside, and the window learns of it from its event loop.
TEST_F(GameFormRecordsTest, TheFinishingPressOpensNoFileAndTheTryFollowsShortlyAfter)
{
    TWatchdog watchdog("the finishing press");
    Box().StartPattern(Single);
    TFileWatch file(Folder.Folder(), "Statistics.ini");
    TFileWatch lock(Folder.Folder(), "Statistics.ini.lock");
    {
        // Held, so that all the files opened meanwhile are the press's own.
        TWriterHold hold(Form->FStatisticsRecorder.Writer());
        PlaySingleTry(false);
        EXPECT_EQ(file.Counts(), TFileWatch::TCounts{});
        EXPECT_EQ(lock.Counts(), TFileWatch::TCounts{});
    }
    while (StoredNow(1).Played == 0) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(StoredNow(1), (TCountStatistics{1, {1, 0, 0, 0, 0}, 1, 1}));
    EXPECT_EQ(file.Counts().Replaced, 1);
    while (Form->FStatistics.For(1).Played == 0) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(Form->FStatistics.For(1), StoredNow(1));
}

// However the game ends, a try that ended just before is in the file: each way out waits for
// the write under way (here, a writer that a slow disk holds up for a moment).
TEST_F(GameFormRecordsTest, EveryWayOutWaitsForTheTryOnItsWay)
{
    TWatchdog watchdog("the ways out");
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the window closed (Exit, a termination signal)", [this] { Form->close(); }},
        {"the options saved, as the exit hooks and the session's end do", [this] { Form->SaveSettings(); }},
        {"the window destroyed", [this] { Form.reset(); }},
    };
    int32_t played = 0;
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        Box().StartPattern(SingleAt(played));
        TWriterHold hold(Form->FStatisticsRecorder.Writer());
        PlaySingleTry(false);
        hold.LetGoAfter(100ms);
        leave();
        EXPECT_EQ(StoredNow(1).Played, ++played);
    }
}

// The figures of the window's own tries are in the dialog, however far behind the writer is.
TEST_F(GameFormRecordsTest, TheStatisticsDialogWaitsForTheTriesOnTheirWay)
{
    TWatchdog watchdog("the dialog after a try");
    Box().StartPattern(Single);
    TWriterHold hold(Form->FStatisticsRecorder.Writer());
    PlaySingleTry(false);
    hold.LetGoAfter(100ms);
    EXPECT_EQ(DialogPlayed(), "1");
}

TEST_F(GameFormRecordsTest, EachDialogIsMadeOnceAndShownAgain)
{
    for (const char* item : {"Statistics_MenuItem", "PatternCode_MenuItem"}) {
        std::array<QWidget*, 2> shown{};
        for (QWidget*& seen : shown) {
            WhenModalShown([&seen](QWidget& modal) {
                seen = &modal;
                Press(modal, "CloseButton");
            });
            Click(item);
        }
        EXPECT_NE(shown[0], nullptr) << item;
        EXPECT_EQ(shown[0], shown[1]) << item;
        EXPECT_EQ(shown[0]->parent(), Form.get()) << item;
    }
}

// Playing a known code again and again must not pile up solved patterns and streaks; the
// dialog says why the figures stand still.
TEST_F(GameFormRecordsTest, APatternPlayedAgainByItsCodeDoesNotCount)
{
    Box().StartPattern(Single);
    PlaySingleTry(false);
    EXPECT_FALSE(NoteShown());
    for (int again = 0; again < 3; ++again) {
        PlayCode(PatternCode(Single));
        EXPECT_TRUE(NoteShown()) << "known before its first try ends";
        PlaySingleTry(false);
    }
    EXPECT_EQ(Stored(1), (TCountStatistics{1, {1, 0, 0, 0, 0}, 1, 1}));

    // The next run remembers it too; a new pattern counts and carries no note.
    Form.reset();
    Open();
    PlayCode(PatternCode(Single));
    PlaySingleTry(true);
    EXPECT_TRUE(NoteShown());
    Box().StartPattern(SingleAt(5));
    PlaySingleTry(false);
    EXPECT_FALSE(NoteShown());
    EXPECT_EQ(Stored(1), (TCountStatistics{2, {2, 0, 0, 0, 0}, 2, 2}));
}

// Two copies of the game on one statistics file, playing in turns: neither writes over what
// the other stored, and each one's dialog shows both.
TEST_F(GameFormRecordsTest, TwoCopiesOnOneFileAddUp)
{
    TScriptedPrompter otherPrompter;
    auto other = std::make_unique<TGameForm>(nullptr, Folder.Folder());
    other->FPrompter = &otherPrompter;
    ASSERT_EQ(other->StatisticsFilePath(), Form->StatisticsFilePath());
    TGameBox& otherBox = *other->FGameBox;

    Box().StartPattern(SingleAt(0));
    otherBox.StartPattern(SingleAt(1));
    PlaySingleTry(false);
    otherBox.PressAt(BoardCenterX, BoardCenterY);
    // Turns: each copy's try is in the file before the other plays.
    other->FStatisticsRecorder.WaitForWrites();
    Box().StartPattern(SingleAt(1)); // the other copy's pattern: played already
    PlaySingleTry(false);
    Form->FStatisticsRecorder.WaitForWrites();
    otherBox.StartPattern(SingleAt(3));
    otherBox.ShowAnswer();
    otherBox.PressAt(BoardCenterX, BoardCenterY);
    other->FStatisticsRecorder.WaitForWrites();
    EXPECT_EQ(Stored(1), (TCountStatistics{3, {2, 0, 0, 0, 0}, 0, 2}));
    EXPECT_EQ(DialogPlayed(), "3") << "the dialog reads what other copies stored";

    // A reset in one copy clears what the other stored too; the other counts on from there.
    otherPrompter.Results = {mrOk};
    WhenModalShown([](QWidget& modal) {
        Press(modal, "ResetButton");
        Press(modal, "CloseButton");
    });
    other->ShowStatistics();
    EXPECT_EQ(Stored(1), TCountStatistics{});
    Box().StartPattern(SingleAt(4));
    PlaySingleTry(false);
    EXPECT_EQ(Stored(1), (TCountStatistics{1, {1, 0, 0, 0, 0}, 1, 1}));
}

TEST_F(GameFormRecordsTest, AFailedWriteIsToldOnStderrAndPlayGoesOn)
{
    std::filesystem::create_directory(Folder.Native("Statistics.ini"));
    Box().StartPattern(Single);
    testing::internal::CaptureStderr();
    PlaySingleTry(false);
    Form->FStatisticsRecorder.WaitForWrites();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(Form->StatisticsFilePath()), std::string::npos) << said;
    EXPECT_TRUE(Prompter.Messages.empty());
    Box().PressAt(BoardCenterX, BoardCenterY);
    EXPECT_EQ(State(), gsNewGame);
    EXPECT_EQ(Form->FStatisticsRecorder.WaitingTries(), 1u);

    // The try waited, and goes to the file with the next one once it can.
    std::filesystem::remove(Folder.Native("Statistics.ini"));
    Box().StartPattern(SingleAt(0));
    PlaySingleTry(false);
    EXPECT_EQ(Stored(1), (TCountStatistics{2, {2, 0, 0, 0, 0}, 2, 2}));
}

TEST_F(GameFormRecordsTest, StatisticsShowTheCountOnTheBoardAndResetAfterAsking)
{
    Box().StartPattern(SingleAt(0));
    PlaySingleTry(false);
    Box().StartPattern(SingleAt(1));
    PlaySingleTry(true);

    struct Seen {
        std::string title, count, played, solved, current, best, otherPlayed, afterCancel, afterReset;
        bool noteShown = true;
        std::array<int32_t, 5> columns{};
    } seen;
    Prompter.Results = {mrCancel, mrOk};
    WhenModalShown([&seen](QWidget& modal) {
        auto& counts = Child<QComboBox>(modal, "CountBox");
        seen.title = modal.windowTitle().toStdString();
        seen.count = counts.currentText().toStdString();
        seen.played = Text(modal, "PlayedValue");
        seen.solved = Text(modal, "SolvedValue");
        seen.current = Text(modal, "CurrentStreakValue");
        seen.best = Text(modal, "BestStreakValue");
        seen.columns = Child<TStatisticsChart>(modal, "StatisticsChart").Columns();
        seen.noteShown = Child<QLabel>(modal, "NoteLabel").isVisible();
        counts.setCurrentIndex(counts.findText("6 rectangles"));
        seen.otherPlayed = Text(modal, "PlayedValue");
        counts.setCurrentIndex(0);
        Press(modal, "ResetButton");
        seen.afterCancel = Text(modal, "PlayedValue");
        Press(modal, "ResetButton");
        seen.afterReset = Text(modal, "PlayedValue");
        Press(modal, "CloseButton");
    });
    QTest::keyClick(Form.get(), Qt::Key_F5);
    if (seen.title.empty()) { // the shortcut needs an active window; the menu does not
        Click("Statistics_MenuItem");
    }
    EXPECT_EQ(seen.title, "Statistics");
    EXPECT_EQ(seen.count, "1 rectangle") << "the pattern on the board, not the option's 6";
    EXPECT_EQ(seen.played, "2");
    EXPECT_EQ(seen.solved, "1 (50%)");
    EXPECT_EQ(seen.current, "0");
    EXPECT_EQ(seen.best, "1");
    EXPECT_EQ(seen.columns, (std::array<int32_t, 5>{1, 0, 0, 0, 0}));
    EXPECT_FALSE(seen.noteShown) << "the pattern on the board counts";
    EXPECT_EQ(seen.otherPlayed, "0");
    EXPECT_EQ(seen.afterCancel, "2");
    EXPECT_EQ(seen.afterReset, "0");
    ASSERT_EQ(Prompter.Messages.size(), 2u);
    EXPECT_EQ(Prompter.Messages[0].Text, "Clearing the statistics of 1 rectangle.\r\n\r\nSure?");
    EXPECT_EQ(Prompter.Messages[0].Caption, "Statistics");
    EXPECT_EQ(Stored(1), TCountStatistics{});
}

// The statistics take what the play field's events say, and nothing from its state changes:
// each case plays its steps on a fresh statistics file. A bare TGameState step is a state
// change reported through OnChange alone.
TEST_F(GameFormRecordsTest, TheStatisticsFollowThePlayFieldsEvents)
{
    using TStep = std::variant<TPatternChange, TTryEnd, TGameState>;
    constexpr uint64_t KeyA = 101;
    constexpr uint64_t KeyB = 202;
    struct TCase {
        const char* name;
        std::vector<TStep> steps;
        TCountStatistics stored;
    };
    const TCase cases[] = {
        {"a perfect first try", {TPatternChange{1, KeyA}, TTryEnd{1, 1, 0}}, {1, {1, 0, 0, 0, 0}, 1, 1}},
        {"solved at the second try",
         {TPatternChange{1, KeyA}, TTryEnd{1, 1, 2}, TTryEnd{1, 2, 0}},
         {1, {0, 1, 0, 0, 0}, 0, 0}},
        {"the same pattern again counts once",
         {TPatternChange{1, KeyA}, TTryEnd{1, 1, 0}, TPatternChange{1, KeyA, true}, TTryEnd{1, 1, 0}},
         {1, {1, 0, 0, 0, 0}, 1, 1}},
        {"two patterns count twice",
         {TPatternChange{1, KeyA}, TTryEnd{1, 1, 0}, TPatternChange{1, KeyB, true}, TTryEnd{1, 1, 1}},
         {2, {1, 0, 0, 0, 0}, 0, 1}},
        {"a try after the board emptied counts nowhere",
         {TPatternChange{1, KeyA}, TPatternChange{}, TTryEnd{1, 1, 0}},
         {}},
        {"a finished state without its event counts nothing", {TPatternChange{1, KeyA}, gsFinished}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Form.reset();
        std::filesystem::remove(Folder.Native("Statistics.ini"));
        Open();
        for (const TStep& step : c.steps) {
            if (const auto* change = std::get_if<TPatternChange>(&step)) {
                Box().OnPatternChanged(&Box(), *change);
            } else if (const auto* ended = std::get_if<TTryEnd>(&step)) {
                Box().OnTryEnded(&Box(), *ended);
            } else {
                Box().FPattern->StartTry(); // figures on the board that a finished try could show
                Box().FState = std::get<TGameState>(step);
                Box().NotifyChange();
            }
        }
        EXPECT_EQ(Stored(1), c.stored);
    }
}

TEST(StatisticsChartTest, BarsStandInProportionOnTheField)
{
    TestApplication();
    TStatisticsChart chart;
    chart.SetColumns({4, 2, 0, 0, 1});
    const QRect full = chart.ColumnRect(0);
    EXPECT_EQ(chart.BarRect(0), full);
    EXPECT_EQ(chart.BarRect(1).height(), full.height() / 2);
    EXPECT_EQ(chart.BarRect(1).bottom(), full.bottom());
    EXPECT_TRUE(chart.BarRect(2).isEmpty());
    EXPECT_EQ(chart.BarRect(4).height(), full.height() / 4);

    const QImage picture = chart.grab().toImage();
    const auto at = [&picture](QPoint p) { return FromQRgb(picture.pixel(p)); };
    EXPECT_EQ(at(chart.BarRect(0).center()), clLime);
    EXPECT_EQ(at(chart.BarRect(0).topLeft()), clGreen);
    EXPECT_EQ(at(chart.BarRect(4).center()), clLime);
    EXPECT_EQ(at(chart.ColumnRect(2).center()), clFieldGreen);
    EXPECT_EQ(at(QPoint(1, 1)), clFieldGreen);

    // Figures as large as a file can hold still give bars, the smallest ones visible.
    chart.SetColumns({2147483647, 1, 0, 0, 0});
    EXPECT_EQ(chart.BarRect(0), full);
    EXPECT_EQ(chart.BarRect(1).height(), 2);
    chart.SetColumns({});
    for (int32_t column = 0; column < 5; ++column) {
        EXPECT_TRUE(chart.BarRect(column).isEmpty()) << column;
    }
}
