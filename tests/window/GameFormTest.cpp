/*
 * Drives the game form's commands through its menus, with a scripted prompter in place of dialogs.
 * The tests cover which items are enabled as the game state changes, New, Retry, Answer and Status
 * from both the main and the context menu, the option toggles, the Rectangle Count dialog,
 * Default, Help, Tips, About and Exit. SetUp opens a fresh form on the title for every test. Click
 * triggers an action by object name. Prompter records every message and question and returns the
 * queued Answers and Results in order. Opened collects what the form asked the opener to open, and
 * OpenSucceeds sets the opener's result. Steps inside a test share the form, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/GameFormFixture.h"
#include "desktop/DocumentOpener.h"
#include "texts/AppTexts.h"

namespace {

class GameFormTest : public GameFormFixture {
protected:
    // Each test starts from a newly opened form on the title screen.
    void SetUp() override { Open(); }

    // Retry and Answer in both menus, as (Retry, Answer, RetryP, AnswerP).
    std::vector<bool> RetryAndAnswer() const
    {
        return {Item("Retry_MenuItem")->isEnabled(), Item("Answer_MenuItem")->isEnabled(),
                Item("RetryP_MenuItem")->isEnabled(), Item("AnswerP_MenuItem")->isEnabled()};
    }

    // Every command item other than Retry and Answer, which are never disabled.
    std::vector<std::string> DisabledOthers() const
    {
        std::vector<std::string> disabled;
        for (QAction* item : Form->findChildren<QAction*>()) {
            const QString name = item->objectName();
            // Zoom levels come and go with the screen's size, not with the game.
            const bool followsGame = name.startsWith("Retry") || name.startsWith("Answer");
            if (!followsGame && !name.startsWith("Zoom") && !item->isEnabled()) {
                disabled.push_back(name.toStdString());
            }
        }
        return disabled;
    }

    // Order is Show Clouds, Restore Position, Play Sound, which differs from the order in the
    // settings file. Options uses the same order, so the two vectors compare directly.
    std::vector<bool> Checks() const
    {
        return {Item("ShowClouds_MenuItem")->isChecked(), Item("RestorePosition_MenuItem")->isChecked(),
                Item("PlaySound_MenuItem")->isChecked()};
    }
    std::vector<bool> Options() const
    {
        return {Box().FClouds->FVisible, Form->FRestorePosition, Box().FSound->FEnabled};
    }
};

using Messages = std::vector<TScriptedPrompter::TMessage>;

// Turns recorded messages into one caption-and-text line each, for failure output.
std::string Describe(const Messages& messages)
{
    std::string text;
    for (const auto& m : messages) {
        text += "[" + m.Caption + "] " + m.Text + "\n";
    }
    return text;
}

} // namespace

// The steps run in order on one form. Retry and Answer are on during a game, including one that
// has finished. An accepted rectangle count or confirmed defaults return to the title and turn
// them off; a cancelled one leaves them on. Halted keeps whatever the previous state set.
TEST_F(GameFormTest, RetryAndAnswerFollowThePatternInBothMenus)
{
    const std::vector<bool> off(4, false);
    const std::vector<bool> on(4, true);
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<bool> expected;
    } steps[] = {
        {"title after start", [] {}, off},
        {"New", [&] { Click("New_MenuItem"); }, on},
        {"Retry", [&] { Click("Retry_MenuItem"); }, on},
        {"finished", [&] { Box().SetState(gsFinished); }, on},
        {"Rectangle Count accepted", [&] { Prompter.Answers.push_back("6"); Click("RectangleCount_MenuItem"); }, off},
        {"New from the context menu", [&] { Click("NewP_MenuItem"); }, on},
        {"Rectangle Count cancelled", [&] { Prompter.Answers.push_back(std::nullopt); Click("RectangleCount_MenuItem"); }, on},
        {"Defaults confirmed", [&] { Prompter.Results.push_back(mrOk); Click("Default_MenuItem"); }, off},
        {"Space on the title", [&] { Box().KeyPressed(32); }, on},
        {"Defaults cancelled", [&] { Prompter.Results.push_back(mrCancel); Click("Default_MenuItem"); }, on},
        {"title", [&] { Box().SetState(gsTitle); }, off},
        {"a press on the title", [&] { Box().PressAt(10, 10); }, on},
        {"halted keeps the last state", [&] { Box().SetState(gsHalted); }, on},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(RetryAndAnswer(), step.expected) << step.what;
        EXPECT_EQ(DisabledOthers(), std::vector<std::string>{}) << step.what;
    }
}

TEST_F(GameFormTest, GameCommandsFromBothMenus)
{
    // The same sequence runs once through the main menu and once through the context menu, whose
    // item names end in "P_MenuItem".
    for (const char* suffix : {"_MenuItem", "P_MenuItem"}) {
        const std::string with = suffix;
        Box().SetState(gsTitle);
        Click(("New" + with).c_str());
        EXPECT_EQ(State(), gsNewGame) << suffix;
        EXPECT_TRUE(Pattern().HasPattern()) << suffix;
        const std::vector<TRect> rectangles = Pattern().FRectangles;

        Click(("Retry" + with).c_str());
        EXPECT_EQ(State(), gsRetry) << suffix;
        // Retry replays the same rectangles and counts a second try.
        EXPECT_EQ(Pattern().FRectangles, rectangles) << suffix;
        EXPECT_EQ(Pattern().FTryCount, 2) << suffix;

        Click(("Answer" + with).c_str());
        // Answer selects the expected rectangle and counts a miss, and the game stays in the retry
        // state.
        EXPECT_EQ(Pattern().FSelected, Pattern().ExpectedIndex()) << suffix;
        EXPECT_GE(Pattern().FSelected, 0) << suffix;
        EXPECT_EQ(Pattern().FMissCount, 1) << suffix;
        EXPECT_EQ(State(), gsRetry) << suffix;

        Click(("Status" + with).c_str());
        ASSERT_FALSE(Prompter.Messages.empty()) << suffix;
        EXPECT_EQ(Prompter.Messages.back().Text, "Try Count: 2") << suffix;
    }
}

// The try count is 0 on the title, 1 after New, rises by one with each Retry, and falls back to 1
// when New draws a new pattern.
TEST_F(GameFormTest, StatusShowsTheTryCount)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* text;
    } cases[] = {
        {"title after start", [] {}, "Try Count: 0"},
        {"first try", [&] { Click("New_MenuItem"); }, "Try Count: 1"},
        {"second try", [&] { Click("Retry_MenuItem"); }, "Try Count: 2"},
        {"third try", [&] { Click("Retry_MenuItem"); }, "Try Count: 3"},
        {"new pattern", [&] { Click("New_MenuItem"); }, "Try Count: 1"},
        {"back on the title", [&] { Box().SetState(gsTitle); }, "Try Count: 0"},
    };
    for (const Case& c : cases) {
        c.act();
        // Cleared so the one Status box is the only message checked.
        Prompter.Messages.clear();
        Click("Status_MenuItem");
        ASSERT_EQ(Prompter.Messages.size(), 1u) << c.what;
        const auto& box = Prompter.Messages[0];
        EXPECT_EQ(box.Text, c.text) << c.what;
        EXPECT_EQ(box.Caption, "Status") << c.what;
        EXPECT_EQ(box.Buttons, TMessageButtons::mbOk) << c.what;
        EXPECT_EQ(box.Icon, TMessageIcon::miInformation) << c.what;
    }
}

// Each click flips one check mark. The steps build on each other, and the pattern, state and try
// count must stay as New left them.
TEST_F(GameFormTest, OptionCommandsToggleTheirCheckMarksAndLeaveTheGameAlone)
{
    Click("New_MenuItem");
    const std::vector<TRect> rectangles = Pattern().FRectangles;
    EXPECT_EQ(Checks(), (std::vector<bool>{true, true, true}));

    struct Step {
        const char* item;
        std::vector<bool> expected; // Show Clouds, Restore Position, Play Sound
    } steps[] = {
        {"ShowClouds_MenuItem", {false, true, true}},
        {"RestorePosition_MenuItem", {false, false, true}},
        {"PlaySound_MenuItem", {false, false, false}},
        {"RestorePosition_MenuItem", {false, true, false}},
        {"ShowClouds_MenuItem", {true, true, false}},
        {"PlaySound_MenuItem", {true, true, true}},
    };
    for (const Step& step : steps) {
        Click(step.item);
        EXPECT_EQ(Options(), step.expected) << step.item;
        EXPECT_EQ(Checks(), step.expected) << step.item;
        EXPECT_EQ(State(), gsNewGame) << step.item;
        EXPECT_EQ(Pattern().FRectangles, rectangles) << step.item;
        EXPECT_EQ(Pattern().FTryCount, 1) << step.item;
    }
    EXPECT_TRUE(Prompter.Messages.empty()) << Describe(Prompter.Messages);
}

// The answer is read as an integer, with hexadecimal forms accepted, and clamped to 1..12: "13"
// gives 12, "0" and "-5" give 1. Text that does not parse, a trailing space, or a number too large
// for 32 bits keeps the previous count of 5. A leading space is accepted. Accepting always returns
// to the title and clears the pattern.
TEST_F(GameFormTest, RectangleCountAcceptedIsClampedAndReturnsToTheTitle)
{
    struct Case {
        const char* typed;
        int32_t count; // from 5
    } cases[] = {
        {"7", 7},     {"13", 12}, {"99999999999", 5}, {"0", 1}, {"-5", 1},   {"abc", 5},
        {"", 5},      {"12 ", 5}, {" 12", 12},        {"0x0C", 12}, {"$3", 3}, {"1", 1},
    };
    for (const Case& c : cases) {
        // Reset every time because an accepted answer changed the count in the previous case.
        Pattern().FCount = 5;
        Click("New_MenuItem");
        Prompter.Questions.clear();
        Prompter.Answers.push_back(std::string(c.typed));
        Click("RectangleCount_MenuItem");

        ASSERT_EQ(Prompter.Questions.size(), 1u) << c.typed;
        EXPECT_EQ(Prompter.Questions[0].Caption, "Rectangle Count");
        EXPECT_EQ(Prompter.Questions[0].Prompt, "Enter rectangle count. (1-12)");
        // The dialog is pre-filled with the current count.
        EXPECT_EQ(Prompter.Questions[0].Text, "5");
        EXPECT_EQ(Pattern().FCount, c.count) << '"' << c.typed << '"';
        EXPECT_EQ(State(), gsTitle) << c.typed;
        EXPECT_FALSE(Pattern().HasPattern()) << c.typed;
        EXPECT_FALSE(Item("Retry_MenuItem")->isEnabled()) << c.typed;
    }
    EXPECT_TRUE(Prompter.Messages.empty()) << Describe(Prompter.Messages);
}

TEST_F(GameFormTest, RectangleCountCancelledLeavesTheGameGoingOn)
{
    Click("New_MenuItem");
    Click("Retry_MenuItem");
    Click("ShowClouds_MenuItem"); // a check mark that a wrong UpdateChecks would not restore
    const std::vector<TRect> rectangles = Pattern().FRectangles;
    const std::vector<TRect> remaining = Pattern().FRemaining;
    // Comparing the cloud count shows that cancelling does not rebuild the scene.
    const auto clouds = Box().FClouds->Count();

    Prompter.Answers.push_back(std::nullopt);
    Click("RectangleCount_MenuItem");

    EXPECT_EQ(Prompter.Questions.size(), 1u);
    EXPECT_EQ(State(), gsRetry);
    // 6 is the default count after opening.
    EXPECT_EQ(Pattern().FCount, 6);
    EXPECT_EQ(Pattern().FRectangles, rectangles);
    EXPECT_EQ(Pattern().FRemaining, remaining);
    EXPECT_EQ(Pattern().FTryCount, 2);
    EXPECT_EQ(Box().FClouds->Count(), clouds);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, true, true}));
}

TEST_F(GameFormTest, DefaultsAskFirst)
{
    struct Case {
        int answer;
        bool applied;
    } cases[] = {{mrOk, true}, {mrCancel, false}};
    for (const Case& c : cases) {
        // Every option is set away from its default and UpdateChecks is called so the menus match,
        // so applying the defaults visibly flips each one.
        Pattern().FCount = 3;
        Box().FClouds->FVisible = false;
        Box().FSound->FEnabled = false;
        Form->FRestorePosition = false;
        Form->UpdateChecks();
        Form->move(40, 50);
        Click("New_MenuItem");
        const std::vector<TRect> rectangles = Pattern().FRectangles;
        Prompter.Messages.clear();
        Prompter.Results.push_back(c.answer);

        Click("Default_MenuItem");

        ASSERT_EQ(Prompter.Messages.size(), 1u) << c.answer;
        const auto& box = Prompter.Messages[0];
        EXPECT_EQ(box.Text, "Applying default settings.\r\n\r\nCurrent game will be cleared.\r\n\r\nSure?");
        EXPECT_EQ(box.Caption, "Default");
        EXPECT_EQ(box.Buttons, TMessageButtons::mbOkCancel);
        EXPECT_EQ(box.Icon, TMessageIcon::miQuestion);
        const std::vector<bool> options(3, c.applied);
        EXPECT_EQ(Options(), options) << c.answer;
        EXPECT_EQ(Checks(), options) << c.answer;
        EXPECT_EQ(Pattern().FCount, c.applied ? 6 : 3) << c.answer;
        EXPECT_EQ(State(), c.applied ? gsTitle : gsNewGame) << c.answer;
        EXPECT_EQ(Pattern().HasPattern(), !c.applied) << c.answer;
        if (!c.applied) {
            EXPECT_EQ(Pattern().FRectangles, rectangles);
        }
        // Neither answer moves the window.
        EXPECT_EQ(Form->pos(), QPoint(40, 50)) << c.answer;
    }
}

TEST_F(GameFormTest, HelpAsksThenOpensTheFileBesideTheGame)
{
    const std::string helpFile = Folder.Folder() + "Help/index.html";
    const std::string failure = "Failed to open help file: " + helpFile;
    struct Case {
        const char* what;
        int answer;
        bool openSucceeds;
        std::vector<std::string> opened;
        // For each message after the question, its caption and then its text.
        std::vector<std::string> shown; // captions and texts after the question
    } cases[] = {
        {"cancelled", mrCancel, true, {}, {}},
        {"opened", mrOk, true, {helpFile}, {}},
        {"handler failed", mrOk, false, {helpFile}, {"Quillory", failure}},
    };
    for (const Case& c : cases) {
        Prompter.Messages.clear();
        Opened.clear();
        OpenSucceeds = c.openSucceeds;
        Prompter.Results.push_back(c.answer);

        Click("Help2_MenuItem");

        ASSERT_GE(Prompter.Messages.size(), 1u) << c.what;
        const auto& question = Prompter.Messages[0];
        EXPECT_EQ(question.Text, "Opening HTML help file.\r\n\r\nSure?");
        EXPECT_EQ(question.Caption, "Help");
        EXPECT_EQ(question.Buttons, TMessageButtons::mbOkCancel);
        EXPECT_EQ(question.Icon, TMessageIcon::miQuestion);
        // The opener is called only after an OK, and with the help file beside the game folder.
        EXPECT_EQ(Opened, c.opened) << c.what;
        std::vector<std::string> shown;
        for (size_t i = 1; i < Prompter.Messages.size(); ++i) {
            shown.push_back(Prompter.Messages[i].Caption);
            shown.push_back(Prompter.Messages[i].Text);
            EXPECT_EQ(Prompter.Messages[i].Buttons, TMessageButtons::mbOk);
            EXPECT_EQ(Prompter.Messages[i].Icon, TMessageIcon::miWarning);
        }
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

TEST_F(GameFormTest, HelpFileMissingIsReportedWithItsFullPath)
{
    // The real opener: with no file there it reports failure before asking the desktop.
    UseRealOpener();
    Click("Help2_MenuItem");
    ASSERT_EQ(Prompter.Messages.size(), 2u) << Describe(Prompter.Messages);
    EXPECT_EQ(Prompter.Messages[1].Text, "Failed to open help file: " + Folder.Folder() + "Help/index.html");
    EXPECT_EQ(Prompter.Messages[1].Caption, "Quillory");
    EXPECT_EQ(Prompter.Messages[1].Icon, TMessageIcon::miWarning);
}

TEST_F(GameFormTest, TipsAndAbout)
{
    struct Case {
        const char* item;
        std::string text;
        const char* caption;
    } cases[] = {
        {"Tips_MenuItem", TipsText(), "Tips"}, // its wording is pinned with the other texts
        {"About_MenuItem", AboutText(), "About"},
    };
    for (const Case& c : cases) {
        Prompter.Messages.clear();
        Click(c.item);
        ASSERT_EQ(Prompter.Messages.size(), 1u) << c.item;
        EXPECT_EQ(Prompter.Messages[0].Text, c.text) << c.item;
        EXPECT_EQ(Prompter.Messages[0].Caption, c.caption) << c.item;
        EXPECT_EQ(Prompter.Messages[0].Buttons, TMessageButtons::mbOk) << c.item;
        EXPECT_EQ(Prompter.Messages[0].Icon, TMessageIcon::miInformation) << c.item;
    }
#if defined(__linux__)
    // On Linux the About text must begin with the pinned title-and-version line followed by a
    // blank line.
    EXPECT_EQ(AboutText().rfind("Quillory for Linux Version 1.0.0\r\n\r\n", 0), 0u) << AboutText();
#endif
}

TEST_F(GameFormTest, InfoBoxesLeaveTheGameAlone)
{
    Click("New_MenuItem");
    const std::vector<TRect> rectangles = Pattern().FRectangles;
    // One queued result per box shown, the last a cancel for the help question, so nothing is
    // opened.
    Prompter.Results = {mrOk, mrOk, mrOk, mrCancel};
    for (const char* item : {"Status_MenuItem", "Tips_MenuItem", "About_MenuItem", "Help2_MenuItem"}) {
        Click(item);
        EXPECT_EQ(State(), gsNewGame) << item;
        EXPECT_EQ(Pattern().FRectangles, rectangles) << item;
        EXPECT_EQ(Pattern().FMissCount, 0) << item;
    }
}

// With no prompter, Default, Rectangle Count and Help all act as if cancelled: the new game
// survives and no file is opened.
TEST_F(GameFormTest, WithoutAPrompterQuestionsCountAsCancelled)
{
    Form->FPrompter = nullptr;
    Click("New_MenuItem");
    Click("Default_MenuItem");
    Click("RectangleCount_MenuItem");
    Click("Help2_MenuItem");
    Click("Status_MenuItem");
    EXPECT_EQ(State(), gsNewGame);
    EXPECT_TRUE(Opened.empty());
}

TEST_F(GameFormTest, ExitClosesTheWindow)
{
    Form->show();
    // Waits until the window is really on screen, so that isVisible turning false afterwards comes
    // from Exit.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Click("New_MenuItem");
    Click("Exit_MenuItem");
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(Prompter.Messages.empty()) << Describe(Prompter.Messages);
}
