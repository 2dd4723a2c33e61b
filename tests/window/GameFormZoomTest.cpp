/*
 * Tests the game window's zoom levels: which menu items are enabled for a given screen, the Ctrl
 * key shortcuts, keeping the window on screen, and saving the level to the settings file and
 * reading it back. The fixture swaps the zoom control's available-area function for a fixed
 * rectangle, then raises the menu's aboutToShow so the items are re-evaluated against it.
 * ExpectZoom checks four things against each other: the board's zoom, the one checked item, the
 * board size (448 x 344 times the level) and the window size.
 */
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QTest>

#include "support/GameFormFixture.h"
#include "window/ZoomControl.h"

namespace {

class GameFormZoomTest : public GameFormFixture {
protected:
    // Every test starts with an open form; tests that need their own settings folder call Open
    // again with that folder.
    void SetUp() override { Open(); }

    // Gives the window a screen of the given size to fit into, and opens the menu on it.
    void Screen(const QSize& size) const
    {
        // The lambda captures the size by value, so the function stays valid after this call
        // returns.
        Form->FZoom->FAvailableArea = [size] { return QRect(QPoint(0, 0), size); };
        // Without this signal the items would still reflect the previous area, since the items
        // follow the screen when the menu is about to show.
        OpenMenu();
    }
    void OpenMenu() const { emit Find<QMenu>("Zoom_MenuItem")->aboutToShow(); }
    // What the window adds to the board: the menu bar.
    QSize Around() const { return Form->size() - Box().size(); }
    // For example, at level 2 this is 896 x 688 plus the menu bar. It relies on Around staying the
    // same at every level, which ExpectZoom confirms.
    QSize WindowAt(int zoom) const { return QSize(448, 344) * zoom + Around(); }

    std::vector<bool> Enabled() const
    {
        return {Item("Zoom1_MenuItem")->isEnabled(), Item("Zoom2_MenuItem")->isEnabled(),
                Item("Zoom3_MenuItem")->isEnabled(), Item("Zoom4_MenuItem")->isEnabled()};
    }
    // Returns 0 when no item is checked, and records a failure if two are checked.
    int Checked() const
    {
        int checked = 0;
        for (int zoom = 1; zoom <= 4; ++zoom) {
            if (Item(("Zoom" + std::to_string(zoom) + "_MenuItem").c_str())->isChecked()) {
                EXPECT_EQ(checked, 0) << "two levels checked";
                checked = zoom;
            }
        }
        return checked;
    }
    void ExpectZoom(int zoom) const
    {
        EXPECT_EQ(Box().Zoom(), zoom);
        EXPECT_EQ(Checked(), zoom);
        EXPECT_EQ(Box().size(), QSize(448, 344) * zoom);
        // Only the menu bar's height is added; no width.
        EXPECT_EQ(Form->size(), Box().size() + QSize(0, Form->menuBar()->height()));
    }
};

} // namespace

// The exact window size at 4x still enables 4x, so a level that fits exactly counts as fitting.
// One pixel less in either direction drops that level and every level above it. 1x stays enabled
// even on a screen too small for it.
TEST_F(GameFormZoomTest, OnlyLevelsWhoseWindowFitsTheScreenAreOffered)
{
    ExpectZoom(1);
    struct Case {
        const char* what;
        QSize screen;
        std::vector<bool> enabled;
    } cases[] = {
        {"room for all", WindowAt(4), {true, true, true, true}},
        {"one pixel too narrow for 4x", WindowAt(4) - QSize(1, 0), {true, true, true, false}},
        {"one pixel too low for 3x", WindowAt(3) - QSize(0, 1), {true, true, false, false}},
        {"just 2x", WindowAt(2), {true, true, false, false}},
        {"smaller than the window at 1x: 1x all the same", QSize(300, 200), {true, false, false, false}},
    };
    for (const Case& c : cases) {
        Screen(c.screen);
        EXPECT_EQ(Enabled(), c.enabled) << c.what;
    }
    // A level that does not fit is refused, also when asked for directly.
    Screen(WindowAt(2));
    // Zoom3 is disabled on a 2x screen, so clicking it leaves the level unchanged.
    Click("Zoom3_MenuItem");
    ExpectZoom(1);
    Click("Zoom2_MenuItem");
    ExpectZoom(2);
}

// No Screen call here, so the offscreen platform's own available area decides.
TEST_F(GameFormZoomTest, TheRealScreenDecidesWithoutHelp)
{
    // The headless screen is 800 x 600: only 1x fits there.
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false, false}));
    Click("Zoom2_MenuItem");
    ExpectZoom(1);
}

TEST_F(GameFormZoomTest, KeysStepThroughTheLevelsThatFit)
{
    // This area holds all four levels. Ctrl with Plus or Equal steps up and stops at 4, Ctrl+Minus
    // steps down and stops at 1, and Ctrl+0 goes straight to 1.
    Screen({4000, 3000});
    ShowActive();
    struct Step {
        Qt::Key key;
        int zoom;
    } steps[] = {
        {Qt::Key_Plus, 2},  {Qt::Key_Equal, 3}, {Qt::Key_Plus, 4}, {Qt::Key_Plus, 4}, {Qt::Key_Minus, 3},
        {Qt::Key_0, 1},     {Qt::Key_Minus, 1}, {Qt::Key_Equal, 2},
    };
    for (const Step& step : steps) {
        QTest::keyClick(Form.get(), step.key, Qt::ControlModifier);
        ExpectZoom(step.zoom);
    }
    // With only 2x fitting, stepping up from 2 stays at 2.
    Screen(WindowAt(2));
    QTest::keyClick(Form.get(), Qt::Key_Plus, Qt::ControlModifier);
    ExpectZoom(2);
    // The keys are the window's: the game sees none of them.
    EXPECT_EQ(State(), gsTitle);
}

TEST_F(GameFormZoomTest, TheGameGoesOnWhileTheZoomChanges)
{
    Screen({4000, 3000});
    Click("New_MenuItem");
    // The rectangles are copied before zooming so the comparison after the zoom change can show
    // they are unchanged.
    const std::vector<TRect> rectangles = Pattern().FRectangles;
    Click("Zoom3_MenuItem");
    ExpectZoom(3);
    EXPECT_EQ(State(), gsNewGame);
    EXPECT_EQ(Pattern().FRectangles, rectangles);
    Click("Zoom1_MenuItem");
    ExpectZoom(1);
}

TEST_F(GameFormZoomTest, AGrownWindowIsMovedBackOntoTheScreen)
{
    Screen({1400, 1100});
    ShowActive();
    // At 2x the board is 896 x 688, so a window placed at (900, 700) would end beyond 1400 x 1100.
    // The frame's right and bottom are inclusive, which is why the bounds are 1399 and 1099.
    Form->move(900, 700);
    Click("Zoom2_MenuItem");
    ExpectZoom(2);
    const QRect frame = Form->frameGeometry();
    EXPECT_LE(frame.right(), 1399);
    EXPECT_LE(frame.bottom(), 1099);
    EXPECT_GE(frame.left(), 0);
}

// The move to (120, 80) fixes the position fields, so only the Zoom line can differ between cases.
// Going back to 1x removes the line altogether.
TEST_F(GameFormZoomTest, TheSettingsFileKeepsTheZoomOnlyWhileItIsNot1)
{
    struct Case {
        const char* what;
        std::vector<const char*> clicks;
        const char* file;
    } cases[] = {
        {"never zoomed", {}, "[Settings]\r\nValues=6,-1,-1,-1,120,80,\r\n\r\n"},
        {"zoomed and back", {"Zoom3_MenuItem", "Zoom1_MenuItem"}, "[Settings]\r\nValues=6,-1,-1,-1,120,80,\r\n\r\n"},
        {"left at 2x", {"Zoom4_MenuItem", "Zoom2_MenuItem"},
         "[Settings]\r\nValues=6,-1,-1,-1,120,80,\r\nZoom=2\r\n\r\n"},
    };
    for (const Case& c : cases) {
        TTempFolder folder;
        Open(folder.Folder());
        Screen({4000, 3000});
        for (const char* name : c.clicks) {
            Click(name);
        }
        Form->move(120, 80);
        // Destroying the form is what writes the file, so the file is read only afterwards.
        Form.reset();
        EXPECT_EQ(folder.Read("Settings.ini"), c.file) << c.what;
    }
}

TEST_F(GameFormZoomTest, TheNextStartShowsTheSavedLevelWhereItFits)
{
    TTempFolder folder;
    folder.Write("Settings.ini", "[Settings]\r\nValues=6,-1,-1,-1,0,0,\r\nZoom=3\r\n");
    Open(folder.Folder());
    // Open sees the real headless screen, so the stored 3x is held back to 1x. Each LoadSettings
    // afterwards fits the stored level to the new screen again.
    ExpectZoom(1); // the headless screen holds 1x only
    struct Case {
        QSize screen;
        int zoom;
    } cases[] = {{{4000, 3000}, 3}, {WindowAt(2), 2}, {{4000, 3000}, 3}, {{640, 480}, 1}};
    for (const Case& c : cases) {
        Screen(c.screen);
        Form->LoadSettings();
        ExpectZoom(c.zoom);
    }
}

// The player's choice outlives a run on a screen too small for it.
TEST_F(GameFormZoomTest, TheChosenLevelIsKeptWhereItDoesNotFit)
{
    struct Case {
        const char* what;
        const char* stored;
        int fits; // the largest level the screen holds
        std::vector<const char*> clicks;
        int shown;
        // Summing up the cases: the stored level is kept unless a level that fits is picked.
        // Picking 1x removes the line. A disabled pick changes nothing. A level outside 1 to 4, or
        // one that is not a whole number, shows as 1x but is written back unchanged.
        const char* saved; // the Zoom line, or "" for none
    } cases[] = {
        {"4x on a screen for 2x", "Zoom=4\r\n", 2, {}, 2, "Zoom=4\r\n"},
        {"3x on a screen for 1x only", "Zoom=3\r\n", 1, {}, 1, "Zoom=3\r\n"},
        {"another level picked", "Zoom=4\r\n", 2, {"Zoom1_MenuItem", "Zoom2_MenuItem"}, 2, "Zoom=2\r\n"},
        {"1x picked", "Zoom=4\r\n", 2, {"Zoom1_MenuItem"}, 1, ""},
        {"a level that does not fit is no choice", "Zoom=4\r\n", 2, {"Zoom3_MenuItem"}, 2, "Zoom=4\r\n"},
        {"no level at all reads as 1x", "Zoom=9\r\n", 4, {}, 1, "Zoom=9\r\n"},
        {"nor does a level that is no whole number", "Zoom=2.5\r\n", 4, {}, 1, "Zoom=2.5\r\n"},
    };
    for (const Case& c : cases) {
        TTempFolder folder;
        const std::string values = "[Settings]\r\nValues=6,-1,-1,-1,120,80,\r\n";
        folder.Write("Settings.ini", values + c.stored);
        Open(folder.Folder());
        Screen(WindowAt(c.fits));
        Form->LoadSettings();
        for (const char* name : c.clicks) {
            Click(name);
        }
        EXPECT_EQ(Box().Zoom(), c.shown) << c.what;
        Form->move(120, 80);
        Form.reset();
        // The file ends with a blank line, so an empty saved line leaves just the Values line
        // before it.
        EXPECT_EQ(folder.Read("Settings.ini"), values + c.saved + "\r\n") << c.what;
    }
}

TEST_F(GameFormZoomTest, AScreenWithRoomShowsTheChosenLevelAgain)
{
    TTempFolder folder;
    folder.Write("Settings.ini", "[Settings]\r\nValues=6,-1,-1,-1,0,0,\r\nZoom=3\r\n");
    Open(folder.Folder());
    Screen(WindowAt(2));
    Form->LoadSettings();
    ExpectZoom(2);
    Screen({4000, 3000});
    Form->show(); // the window is fitted again whenever it is shown or changes screen
    ExpectZoom(3);
    // Picking 2x replaces the stored 3x, so showing the window again no longer goes back to 3x.
    Click("Zoom2_MenuItem");
    Form->hide();
    Form->show();
    ExpectZoom(2);
}
