/*
 * Checks that closing the game window with CloseGameWindow also ends any open modal question or
 * context menu. SetUp replaces the fixture's fake prompter with a real TQtPrompter and
 * TValueDialog, so real modal windows appear. TearDown points the form back at the fake prompter.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>

#include "support/GameFormFixture.h"
#include "dialogs/QtPrompter.h"
#include "dialogs/ValueDialog.h"
#include "startup/GameShutdown.h"
#include "support/ModalDriver.h"

namespace {

// The real questions, so that a shutdown meets real modal windows.
class GameShutdownTest : public GameFormFixture {
protected:
    void SetUp() override
    {
        Open();
        Dialog = std::make_unique<TValueDialog>(Form.get());
        RealPrompter = std::make_unique<TQtPrompter>(Form.get(), *Dialog);
        Form->FPrompter = RealPrompter.get();
        ShowActive();
    }
    // The real prompter is owned by this fixture, so the form is pointed back at the fixture's own
    // Prompter.
    void TearDown() override { Form->FPrompter = &Prompter; }

    std::unique_ptr<TValueDialog> Dialog;
    std::unique_ptr<TQtPrompter> RealPrompter;
};

} // namespace

TEST_F(GameShutdownTest, OpenQuestionsCountAsCancelledAndTheWindowCloses)
{
    struct Case {
        const char* item;
    } cases[] = {{"Default_MenuItem"}, {"RectangleCount_MenuItem"}, {"Status_MenuItem"}, {"Help2_MenuItem"}};
    for (const Case& c : cases) {
        ShowActive();
        Click("New_MenuItem");
        // Setting three makes it visible if the interrupted question's answer were applied anyway.
        Pattern().FCount = 3;
        // As soon as the menu item's question appears, the window is closed under it.
        WhenModalShown([this](QWidget& /*modal*/) { CloseGameWindow(*Form); });
        Click(c.item);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.item;
        EXPECT_FALSE(Form->isVisible()) << c.item;
        EXPECT_EQ(Pattern().FCount, 3) << c.item << ": the question was answered";
        EXPECT_EQ(State(), gsNewGame) << c.item;
        EXPECT_TRUE(Opened.empty()) << c.item;
    }
}

TEST_F(GameShutdownTest, AnOpenContextMenuGoesToo)
{
    auto* popup = Find<QMenu>("PopupMenu1");
    ASSERT_NE(popup, nullptr);
    // The Menu key opens PopupMenu1, which must go away along with the window.
    QTest::keyClick(Form.get(), Qt::Key_Menu);
    ASSERT_TRUE(popup->isVisible());
    CloseGameWindow(*Form);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(Form->isVisible());
}
