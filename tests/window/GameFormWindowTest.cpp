/*
 * Checks the game form as a window: the menu layout read back as text lines, its fixed size and
 * title-bar buttons, the icon sizes, the context menu opened by right click, the Menu key or
 * Shift+F10, and which keys and shortcuts reach the game. SetUp opens a fresh form for every test.
 * Tests that send real input call ShowActive first so the window has focus and the events arrive.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QKeySequence>
#include <QTest>
#include <QWindow>

#include "support/GameFormFixture.h"
#include "base/Application.h"

namespace {

class GameFormWindowTest : public GameFormFixture {
protected:
    void SetUp() override { Open(); }

    // One line per item: object name, caption, shortcut and whether it carries a check mark;
    // separators by name alone.
    static std::vector<std::string> Describe(const QWidget& menu)
    {
        std::vector<std::string> lines;
        for (const QAction* item : menu.actions()) {
            // An entry that opens a submenu is named by its menu's object name.
            std::string line = (item->menu() != nullptr ? item->menu()->objectName() : item->objectName()).toStdString();
            if (item->isSeparator()) {
                lines.push_back(line + " -");
                continue;
            }
            line += " " + item->text().toStdString();
            if (!item->shortcut().isEmpty()) {
                // PortableText renders shortcuts the same way on every platform, such as "Ctrl+D".
                line += " " + item->shortcut().toString(QKeySequence::PortableText).toStdString();
            }
            if (item->isCheckable()) {
                line += " (check)";
            }
            lines.push_back(line);
        }
        return lines;
    }
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(GameFormWindowTest, MenusAsTheGameDescribesThem)
{
    EXPECT_EQ(Form->menuBar()->objectName(), "MainMenu1");
    EXPECT_EQ(Describe(*Form->menuBar()), (Lines{"Game_MenuItem &Game", "Help_MenuItem &Help"}));
    EXPECT_EQ(Describe(*Find<QMenu>("Game_MenuItem")),
              (Lines{"New_MenuItem &New F2", "Daily_MenuItem Pattern of the &Day Ctrl+D", "Retry_MenuItem &Retry F3", "Answer_MenuItem &Answer Ctrl+A", "N1 -",
                     "Status_MenuItem &Status... F4",
                     "PatternCode_MenuItem Pattern &Code... F6", "Statistics_MenuItem S&tatistics... F5",
                     "Options_MenuItem &Options", "N3 -", "Exit_MenuItem E&xit"}));
    EXPECT_EQ(Describe(*Find<QMenu>("Options_MenuItem")),
              (Lines{"RectangleCount_MenuItem &Rectangle Count...", "ShowClouds_MenuItem &Show Clouds (check)",
                     "Zoom_MenuItem &Zoom", "N5 -",
                     "RestorePosition_MenuItem Res&tore Position (check)", "PlaySound_MenuItem &Play Sound (check)",
                     "N6 -", "Default_MenuItem &Default..."}));
    EXPECT_EQ(Describe(*Find<QMenu>("Zoom_MenuItem")),
              (Lines{"Zoom1_MenuItem &1\u00D7 (check)", "Zoom2_MenuItem &2\u00D7 (check)",
                     "Zoom3_MenuItem &3\u00D7 (check)", "Zoom4_MenuItem &4\u00D7 (check)"}));
    EXPECT_EQ(Describe(*Find<QMenu>("Help_MenuItem")),
              (Lines{"Help2_MenuItem &Help F1", "Tips_MenuItem &Tips...", "N2 -", "About_MenuItem &About..."}));
    EXPECT_EQ(Describe(*Find<QMenu>("PopupMenu1")),
              (Lines{"NewP_MenuItem &New", "RetryP_MenuItem &Retry", "AnswerP_MenuItem &Answer", "N4 -",
                     "StatusP_MenuItem &Status..."}));
    // The context menu is not a menu of the bar.
    for (QAction* item : Form->menuBar()->actions()) {
        // The context menu must be a separate menu, not a submenu of the bar.
        EXPECT_NE(item->menu(), Find<QMenu>("PopupMenu1"));
    }
}

TEST_F(GameFormWindowTest, OneFixedSizeWithTheBoardBelowTheMenuBar)
{
    ShowActive();
    EXPECT_EQ(Form->windowTitle(), "Quillory");
    EXPECT_EQ(ApplicationTitle(), "Quillory");
    EXPECT_EQ(Form->centralWidget(), &Box());
    // QRect's bottom() is the last row inside the rectangle, so the board starts one row below it.
    // The board is 448 by 344.
    EXPECT_EQ(Box().geometry(), QRect(0, Form->menuBar()->geometry().bottom() + 1, 448, 344));
    EXPECT_EQ(Form->size(), QSize(448, Form->menuBar()->height() + 344));
    // Equal minimum and maximum sizes fix the window's size, so the resize below has no effect.
    EXPECT_EQ(Form->minimumSize(), Form->maximumSize());
    EXPECT_EQ(Form->minimumSize(), Form->size());

    const Qt::WindowFlags flags = Form->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));

    const QSize before = Form->size();
    Form->resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(Form->size(), before);
    EXPECT_EQ(Box().size(), QSize(448, 344));
}

TEST_F(GameFormWindowTest, WindowIconAtBothSizes)
{
    const QList<QSize> sizes = Form->windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
}

TEST_F(GameFormWindowTest, RightClickOnTheBoardShowsTheContextMenu)
{
    ShowActive();
    auto* popup = Find<QMenu>("PopupMenu1");
    ASSERT_NE(popup, nullptr);
    const QPoint at(120, 90);
    // The click is sent to the window at the board point mapped into form coordinates, and the
    // menu must open at that same point on screen.
    QTest::mouseClick(Form->windowHandle(), Qt::RightButton, {}, Box().mapTo(Form.get(), at));
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->pos(), Box().mapToGlobal(at));
    EXPECT_EQ(State(), gsTitle); // the right button plays no part in the game
    popup->close();
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(GameFormWindowTest, MenuKeyAndShiftF10OpenTheContextMenu)
{
    ShowActive();
    auto* popup = Find<QMenu>("PopupMenu1");
    ASSERT_NE(popup, nullptr);
    // The middle of the 448 by 344 board, where the menu opens when the mouse is not over the
    // board.
    const QPoint middle(224, 172);
    const QPoint overBoard(60, 300);
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint mouse;         // on the board
        bool opens;
        QPoint at;            // on the board
    } cases[] = {
        {"Menu, mouse over the board", Qt::Key_Menu, Qt::NoModifier, overBoard, true, overBoard},
        {"Shift+F10, mouse over the board", Qt::Key_F10, Qt::ShiftModifier, overBoard, true, overBoard},
        {"Menu, mouse elsewhere", Qt::Key_Menu, Qt::NoModifier, QPoint(-300, -300), true, middle},
        {"Shift+F10, mouse elsewhere", Qt::Key_F10, Qt::ShiftModifier, QPoint(900, 700), true, middle},
        {"F10 alone", Qt::Key_F10, Qt::NoModifier, overBoard, false, {}},
        {"Ctrl+Shift+F10", Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier, overBoard, false, {}},
    };
    for (const Case& c : cases) {
        // Moves the real cursor, since where the menu opens depends on it.
        QCursor::setPos(Box().mapToGlobal(c.mouse));
        QTest::keyClick(Form.get(), c.key, c.modifiers);
        EXPECT_EQ(popup->isVisible(), c.opens) << c.what;
        if (c.opens) {
            EXPECT_EQ(popup->pos(), Box().mapToGlobal(c.at)) << c.what;
        }
        // Closed after each case so the next one starts with the menu hidden.
        popup->close();
        EXPECT_EQ(State(), gsTitle) << c.what;
    }
}

// Space, Return, keypad Enter and Shift+Space start a game from the title. Other keys, and the
// shortcuts of the disabled Retry and Answer items, leave it on the title.
TEST_F(GameFormWindowTest, KeysReachThePlayField)
{
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        TGameState expected;
    } cases[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier, gsNewGame},
        {"Return", Qt::Key_Return, Qt::NoModifier, gsNewGame},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, gsNewGame},
        {"Shift+Space", Qt::Key_Space, Qt::ShiftModifier, gsNewGame},
        {"A", Qt::Key_A, Qt::NoModifier, gsTitle},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, gsTitle},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, gsTitle},
        {"F7", Qt::Key_F7, Qt::NoModifier, gsTitle},
        {"Left", Qt::Key_Left, Qt::NoModifier, gsTitle},
        {"F3 (Retry disabled)", Qt::Key_F3, Qt::NoModifier, gsTitle},
        {"Ctrl+A (Answer disabled)", Qt::Key_A, Qt::ControlModifier, gsTitle},
    };
    ShowActive();
    for (const Case& c : cases) {
        // Each case starts on the title, since the previous case may have started a game.
        Box().SetState(gsTitle);
        QTest::keyClick(Form.get(), c.key, c.modifiers);
        EXPECT_EQ(State(), c.expected) << c.what;
        EXPECT_EQ(Pattern().FMissCount, 0) << c.what;
        // Space and Enter start a game only from the title.
        if (c.expected == gsNewGame) {
            const std::vector<TRect> rectangles = Pattern().FRectangles;
            // Pressed again in a running game, the key must not draw a new pattern or add a try.
            QTest::keyClick(Form.get(), c.key, c.modifiers);
            EXPECT_EQ(State(), gsNewGame) << c.what << " twice";
            EXPECT_EQ(Pattern().FRectangles, rectangles) << c.what << " twice";
            EXPECT_EQ(Pattern().FTryCount, 1) << c.what << " twice";
        }
    }
    EXPECT_TRUE(Prompter.Messages.empty());
}

// The steps run in order. On the title only Status (F4) responds. Then F2 starts a game, Ctrl+A
// answers and counts a miss, F3 retries, which adds a try and leaves the miss count at 0, F4 shows
// the status again, and F1 asks about help.
TEST_F(GameFormWindowTest, ShortcutsWorkOnlyWhileTheirItemsAreEnabled)
{
    ShowActive();
    struct Step {
        const char* what;
        QKeyCombination keys;
        TGameState state;
        int32_t tries;
        int32_t misses;
        size_t messages;
    } steps[] = {
        {"F3 on the title", Qt::Key_F3, gsTitle, 0, 0, 0},
        {"Ctrl+A on the title", Qt::CTRL | Qt::Key_A, gsTitle, 0, 0, 0},
        {"F4 on the title", Qt::Key_F4, gsTitle, 0, 0, 1},
        {"F2", Qt::Key_F2, gsNewGame, 1, 0, 1},
        {"Ctrl+A", Qt::CTRL | Qt::Key_A, gsNewGame, 1, 1, 1},
        {"F3", Qt::Key_F3, gsRetry, 2, 0, 1},
        {"F4", Qt::Key_F4, gsRetry, 2, 0, 2},
        {"F1, cancelled", Qt::Key_F1, gsRetry, 2, 0, 3},
    };
    // The two Status boxes take the two OKs and the help question takes the cancel, so nothing is
    // opened.
    Prompter.Results = {mrOk, mrOk, mrCancel};
    for (const Step& step : steps) {
        QTest::keyClick(Form.get(), step.keys.key(), step.keys.keyboardModifiers());
        EXPECT_EQ(State(), step.state) << step.what;
        EXPECT_EQ(Pattern().FTryCount, step.tries) << step.what;
        EXPECT_EQ(Pattern().FMissCount, step.misses) << step.what;
        EXPECT_EQ(Prompter.Messages.size(), step.messages) << step.what;
    }
    ASSERT_EQ(Prompter.Messages.size(), 3u);
    EXPECT_EQ(Prompter.Messages[0].Text, "Try Count: 0");
    EXPECT_EQ(Prompter.Messages[1].Text, "Try Count: 2");
    EXPECT_EQ(Prompter.Messages[2].Caption, "Help");
    EXPECT_TRUE(Opened.empty());
}
