/*
 * Checks TQtPrompter against real Qt dialogs. MessageBox must show a modal QMessageBox with the
 * asked title, text, icon and standard buttons, and turn the way it is closed into mrOk or
 * mrCancel. Texts must be shown plain, and AskValue must run the TValueDialog the prompter was
 * given. Each test arms WhenModalShown with a handler that inspects and ends the dialog, then
 * makes the blocking call.
 */
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "dialogs/QtPrompter.h"
#include "dialogs/ValueDialog.h"
#include "support/ModalDriver.h"
#include "support/QtApp.h"

namespace {

class QtPrompterTest : public ::testing::Test {
protected:
    // The comma operator runs TestApplication before Dialog is built, as widgets need the
    // application first; members are built in declaration order, so Dialog exists when Prompter
    // takes it.
    QtPrompterTest() : Dialog((TestApplication(), nullptr)), Prompter(nullptr, Dialog) {}

    TValueDialog Dialog;
    TQtPrompter Prompter;
};

// The four ways the table's message boxes are ended.
enum class Close { Enter, Escape, CloseButton, ClickCancel };

} // namespace

TEST_F(QtPrompterTest, MessageBoxesAsAskedAndTheirResults)
{
    struct Case {
        const char* what;
        TMessageButtons buttons;
        TMessageIcon icon;
        Close close;
        QMessageBox::Icon shownIcon;
        // Only Enter gives mrOk when Cancel is offered; Escape, closing from the frame and
        // clicking Cancel all give mrCancel.
        int result;
    } cases[] = {
        {"information, Enter", TMessageButtons::mbOk, TMessageIcon::miInformation, Close::Enter, QMessageBox::Information, mrOk},
        {"warning, Enter", TMessageButtons::mbOk, TMessageIcon::miWarning, Close::Enter, QMessageBox::Warning, mrOk},
        {"question, Enter", TMessageButtons::mbOkCancel, TMessageIcon::miQuestion, Close::Enter, QMessageBox::Question, mrOk},
        {"question, Escape", TMessageButtons::mbOkCancel, TMessageIcon::miQuestion, Close::Escape, QMessageBox::Question, mrCancel},
        {"question, closed", TMessageButtons::mbOkCancel, TMessageIcon::miQuestion, Close::CloseButton, QMessageBox::Question, mrCancel},
        {"question, Cancel", TMessageButtons::mbOkCancel, TMessageIcon::miQuestion, Close::ClickCancel, QMessageBox::Question, mrCancel},
    };
    for (const Case& c : cases) {
        WhenModalShown([&c](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr) << c.what;
            EXPECT_EQ(box->windowTitle(), "Help") << c.what;
            EXPECT_EQ(box->text(), "Opening HTML help file.\r\n\r\nSure?") << c.what;
            EXPECT_EQ(box->icon(), c.shownIcon) << c.what;
            const bool withCancel = c.buttons == TMessageButtons::mbOkCancel;
            // mbOk must show only Ok, mbOkCancel both Ok and Cancel.
            EXPECT_EQ(box->standardButtons(), withCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok) << c.what;
            EXPECT_TRUE(box->isModal()) << c.what;
            switch (c.close) {
            case Close::Enter:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case Close::Escape:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            case Close::CloseButton:
                box->close();
                break;
            case Close::ClickCancel:
                QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
                break;
            }
        });
        EXPECT_EQ(Prompter.MessageBox("Opening HTML help file.\r\n\r\nSure?", "Help", c.buttons, c.icon), c.result) << c.what;
    }
}

TEST_F(QtPrompterTest, TextsAreShownPlain)
{
    WhenModalShown([](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        // The tags in the path must stay as typed rather than be rendered, so the text format must
        // be plain and text() keep them.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text(), "Failed to open help file: /tmp/<i>x</i>/Help/index.html");
        box->close();
    });
    Prompter.MessageBox("Failed to open help file: /tmp/<i>x</i>/Help/index.html", "Quillory", TMessageButtons::mbOk,
                        TMessageIcon::miWarning);
}

TEST_F(QtPrompterTest, AskValueUsesTheValueDialog)
{
    std::string text = "6";
    WhenModalShown([this](QWidget& modal) {
        EXPECT_EQ(&modal, &Dialog);
        EXPECT_EQ(Dialog.windowTitle(), "Rectangle Count");
        // Typing "3" replaces the offered "6" and Return accepts it, so AskValue returns true and
        // writes "3" back into `text`.
        QTest::keyClicks(Dialog.findChild<QWidget*>("Edit1"), "3");
        QTest::keyClick(Dialog.findChild<QWidget*>("Edit1"), Qt::Key_Return);
    });
    EXPECT_TRUE(Prompter.AskValue("Rectangle Count", "Enter rectangle count. (1-12)", text));
    EXPECT_EQ(text, "3");
}
