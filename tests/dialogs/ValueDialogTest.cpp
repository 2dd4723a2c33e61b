/*
 * Checks TValueDialog, the modal box that asks for one text: its fixed layout, window buttons and
 * tab order, that it opens with the given value selected and focused, which keys and buttons
 * accept or cancel, and that Execute writes the text back only when accepted. It also checks
 * wrapping of a long prompt, centring on the screen, UTF-8 titles and texts, and that nothing of
 * one showing carries into the next. The fixture builds the dialog once after the application
 * exists; each test arms WhenModalShown with a handler that drives the shown dialog, then calls
 * the blocking Execute.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "dialogs/ValueDialog.h"
#include "support/ModalDriver.h"
#include "support/QtApp.h"

namespace {

class ValueDialogTest : public ::testing::Test {
public:
    // The comma operator makes sure the application exists before the dialog is built, with no
    // parent.
    ValueDialogTest() : Dialog((TestApplication(), nullptr)) {}

    // A missing child records a non-fatal failure and gives nullptr, so the failure is reported
    // before any use.
    template <class T>
    T* Child(const char* name)
    {
        T* child = Dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QLineEdit* Edit() { return Child<QLineEdit>("Edit1"); }

    TValueDialog Dialog;
};

} // namespace

TEST_F(ValueDialogTest, ControlsAsLaidOut)
{
    // Exact pixel rectangles: label and edit box in the left column, OK and Cancel stacked on the
    // right.
    struct Case {
        const char* name;
        QRect geometry;
    } cases[] = {
        {"Label1", {6, 6, 257, 58}},
        {"Button1", {275, 6, 78, 26}},
        {"Button2", {275, 38, 78, 26}},
        {"Edit1", {6, 70, 257, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Child<QWidget>(c.name)->geometry(), c.geometry) << c.name;
    }
    EXPECT_EQ(Dialog.size(), QSize(359, 97));
    // Equal minimum and maximum sizes keep the dialog fixed at 359 by 97.
    EXPECT_EQ(Dialog.minimumSize(), Dialog.maximumSize());
    EXPECT_EQ(Child<QPushButton>("Button1")->text(), "OK");
    EXPECT_TRUE(Child<QPushButton>("Button1")->isDefault());
    EXPECT_EQ(Child<QPushButton>("Button2")->text(), "Cancel");
    EXPECT_TRUE(Child<QLabel>("Label1")->wordWrap());
    const Qt::WindowFlags flags = Dialog.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
    // Tab order runs OK, Cancel, then the edit box.
    EXPECT_EQ(Child<QWidget>("Button1")->nextInFocusChain(), Child<QWidget>("Button2"));
    EXPECT_EQ(Child<QWidget>("Button2")->nextInFocusChain(), Child<QWidget>("Edit1"));
}

TEST_F(ValueDialogTest, ShowsTheValueSelectedAndTypingReplacesIt)
{
    std::string text = "6";
    WhenModalShown([this](QWidget& modal) {
        EXPECT_EQ(&modal, &Dialog);
        EXPECT_EQ(Dialog.windowTitle(), "Rectangle Count");
        EXPECT_EQ(Child<QLabel>("Label1")->text(), "Enter rectangle count. (1-12)");
        // The given value is shown wholly selected with the box focused, so typing "9" replaces it
        // and Return writes "9" back.
        EXPECT_EQ(Edit()->selectedText(), "6");
        EXPECT_EQ(Dialog.focusWidget(), Edit());
        QTest::keyClicks(Edit(), "9");
        QTest::keyClick(Edit(), Qt::Key_Return);
    });
    EXPECT_TRUE(Dialog.Execute("Rectangle Count", "Enter rectangle count. (1-12)", text));
    EXPECT_EQ(text, "9");
}

TEST_F(ValueDialogTest, EnterAcceptsFromTheEditBoxAndFromOk)
{
    // Return must accept both from the edit box and with OK focused.
    for (const char* focus : {"Edit1", "Button1"}) {
        std::string text = "4";
        WhenModalShown([this, focus](QWidget&) {
            Edit()->setText("11");
            QWidget* target = Child<QWidget>(focus);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
        });
        EXPECT_TRUE(Dialog.Execute("Count", "Enter", text)) << focus;
        EXPECT_EQ(text, "11") << focus;
    }
}

TEST_F(ValueDialogTest, EscapeCancelsWhereverTheFocusIsAndKeepsTheText)
{
    // Escape rejects from each control, and `text` keeps "7" though the box held "3".
    for (const char* focus : {"Edit1", "Button1", "Button2"}) {
        std::string text = "7";
        WhenModalShown([this, focus](QWidget&) {
            Edit()->setText("3");
            QWidget* target = Child<QWidget>(focus);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
        });
        EXPECT_FALSE(Dialog.Execute("Count", "Enter", text)) << focus;
        EXPECT_EQ(text, "7") << focus;
    }
}

TEST_F(ValueDialogTest, ButtonsAndTheCloseButton)
{
    struct Case {
        const char* what;
        std::function<void(ValueDialogTest&)> close;
        bool accepted;
    } cases[] = {
        {"OK clicked", [](ValueDialogTest& t) { QTest::mouseClick(t.Child<QPushButton>("Button1"), Qt::LeftButton); }, true},
        {"Cancel clicked", [](ValueDialogTest& t) { QTest::mouseClick(t.Child<QPushButton>("Button2"), Qt::LeftButton); }, false},
        {"closed from the frame", [](ValueDialogTest& t) { t.Dialog.close(); }, false},
    };
    for (const Case& c : cases) {
        std::string text = "5";
        WhenModalShown([this, &c](QWidget&) {
            Edit()->setText("2");
            c.close(*this);
        });
        // OK accepts and writes "2"; Cancel and closing from the frame reject and leave "5".
        EXPECT_EQ(Dialog.Execute("Count", "Enter", text), c.accepted) << c.what;
        EXPECT_EQ(text, c.accepted ? "2" : "5") << c.what;
    }
}

TEST_F(ValueDialogTest, EmptiedBoxIsAnAcceptedEmptyText)
{
    std::string text = "6";
    WhenModalShown([this](QWidget&) {
        // Emptying the box and accepting writes "", so an empty text is an accepted answer, not a
        // cancel.
        QTest::keyClick(Edit(), Qt::Key_Delete); // the whole value is selected
        QTest::keyClick(Edit(), Qt::Key_Return);
    });
    EXPECT_TRUE(Dialog.Execute("Count", "Enter", text));
    EXPECT_EQ(text, "");
}

TEST_F(ValueDialogTest, LongPromptWrapsWithinTheLabel)
{
    // Forty letters make one word wider than the label; with the rest the label must need more
    // than two lines while keeping its place and the dialog its size.
    const std::string prompt = std::string(40, 'w') + std::string(" words that go on and on, far wider than the label could ever show on a single line of text");
    std::string text = "1";
    WhenModalShown([this](QWidget&) {
        QLabel* label = Child<QLabel>("Label1");
        EXPECT_EQ(label->geometry(), QRect(6, 6, 257, 58));
        EXPECT_GT(label->heightForWidth(label->width()), 2 * label->fontMetrics().height());
        EXPECT_EQ(Dialog.size(), QSize(359, 97));
        Dialog.reject();
    });
    EXPECT_FALSE(Dialog.Execute("Count", prompt, text));
}

TEST_F(ValueDialogTest, CentredOnTheScreen)
{
    std::string text = "1";
    WhenModalShown([this](QWidget&) {
        const QPoint screenCentre = Dialog.screen()->availableGeometry().center();
        // On the first showing the frame's size is not known yet: allow for half of it.
        const QRect frame = Dialog.frameGeometry();
        // The allowed slack is half of what the frame adds to the dialog, plus one pixel for
        // rounding: a frame 30 pixels taller than the dialog allows 16 pixels vertically.
        const QPoint offset = frame.center() - screenCentre;
        EXPECT_LE(std::abs(offset.x()), (frame.width() - Dialog.width()) / 2 + 1) << offset.x();
        EXPECT_LE(std::abs(offset.y()), (frame.height() - Dialog.height()) / 2 + 1) << offset.y();
        Dialog.reject();
    });
    // Starting from the corner means the centring must come from Execute, not from an earlier
    // position.
    Dialog.move(0, 0);
    Dialog.Execute("Count", "Enter", text);
}

TEST_F(ValueDialogTest, Utf8TextsAndNothingCarriedOver)
{
    std::string text = "d\xC3\xA9j\xC3\xA0";
    WhenModalShown([this](QWidget&) {
        EXPECT_EQ(Dialog.windowTitle(), QString::fromUtf8("Z\xC3\xA4hler"));
        // insert replaces the selected value as typing would; the UTF-8 title must come back as
        // the same characters.
        Edit()->insert(QString::fromUtf8("\xC3\xBC" "ber")); // typed over the selected value
        QTest::keyClick(Edit(), Qt::Key_Return);
    });
    EXPECT_TRUE(Dialog.Execute("Z\xC3\xA4hler", "<b>not bold</b>", text));
    EXPECT_EQ(text, "\xC3\xBC" "ber");

    // The second showing must show only its own value, selected, and its own prompt, nothing of
    // the first.
    std::string second = "8";
    WhenModalShown([this](QWidget&) {
        EXPECT_EQ(Edit()->text(), "8");
        EXPECT_EQ(Edit()->selectedText(), "8");
        EXPECT_EQ(Child<QLabel>("Label1")->text(), "Again");
        Dialog.reject();
    });
    EXPECT_FALSE(Dialog.Execute("Count", "Again", second));
}
