#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "dialogs/PatternCodeDialog.h"
#include "game/GamePatternCode.h"
#include "support/GameFormFixture.h"
#include "support/ModalDriver.h"
#include "texts/LaunchTexts.h"

namespace {

// One rectangle around the middle, solved by a press anywhere on it; `slot` 0 to 11 picks
// one of twelve patterns.
std::vector<TRect> SingleAt(int32_t slot)
{
    return {{16 + 16 * slot, 16 + 12 * slot, 432 - 16 * slot, 328 - 12 * slot}};
}

class GameFormLaunchTest : public GameFormFixture {
protected:
    void SetUp() override { Open(); }

    // What the code dialog showed when it opened, closed again at once.
    struct TDialogSeen {
        bool shown = false;
        std::string box, reason;
    };
    TDialogSeen PlayGivenExpectingDialog(const std::string& text)
    {
        TDialogSeen seen;
        WhenModalShown([&seen](QWidget& modal) {
            seen.shown = modal.findChild<QLineEdit*>(QStringLiteral("CodeEdit")) != nullptr;
            if (auto* edit = modal.findChild<QLineEdit*>(QStringLiteral("CodeEdit"))) {
                seen.box = edit->text().toStdString();
            }
            if (auto* reason = modal.findChild<QLabel*>(QStringLiteral("ReasonLabel"))) {
                seen.reason = reason->text().toStdString();
            }
            if (auto* close = modal.findChild<QPushButton*>(QStringLiteral("CloseButton"))) {
                close->click();
            }
        });
        Form->PlayGivenCode(text);
        return seen;
    }
};

} // namespace

// A handed code replaces what is on the board, asking first only while a try is in play:
// the title screen and a finished try lose nothing.
TEST_F(GameFormLaunchTest, AGoodCodeIsPlayedAfterAskingWhileATryIsInPlay)
{
    const std::vector<TRect> before = SingleAt(3);
    const std::vector<TRect> handed = SingleAt(8);
    const std::string code = PatternCode(handed);
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::optional<int> answer; // the question's answer; none when no question is due
        bool played;
    } cases[] = {
        {"title screen", [] {}, std::nullopt, true},
        {"try in play, OK", [&] { Box().StartPattern(before); }, mrOk, true},
        {"try in play, Cancel", [&] { Box().StartPattern(before); }, mrCancel, false},
        {"retry in play, Cancel", [&] {
             Box().StartPattern(before);
             Box().ShowAnswer();
             Box().PressAt(BoardCenterX, BoardCenterY);
             Box().SetState(gsRetry);
         }, mrCancel, false},
        {"try finished", [&] {
             Box().StartPattern(before);
             Box().PressAt(BoardCenterX, BoardCenterY);
         }, std::nullopt, true},
    };
    for (const Case& c : cases) {
        Box().SetState(gsTitle);
        c.prepare();
        const TGameState state = State();
        Prompter.Messages.clear();
        if (c.answer) {
            Prompter.Results = {*c.answer};
        }
        // Written as a player might have it from a chat: in small letters, without dashes.
        std::string loose = code;
        std::erase(loose, '-');
        std::transform(loose.begin(), loose.end(), loose.begin(), [](char ch) { return std::tolower(ch); });
        Form->PlayGivenCode(loose);
        ASSERT_EQ(Prompter.Messages.size(), c.answer ? 1u : 0u) << c.what;
        if (c.answer) {
            EXPECT_EQ(Prompter.Messages[0].Text, LeaveTryQuestionText(code)) << c.what;
            EXPECT_NE(Prompter.Messages[0].Text.find(code), std::string::npos) << c.what;
            EXPECT_EQ(Prompter.Messages[0].Caption, LeaveTryCaption()) << c.what;
            EXPECT_EQ(Prompter.Messages[0].Buttons, TMessageButtons::mbOkCancel) << c.what;
        }
        EXPECT_EQ(Pattern().FRectangles, c.played ? handed : (state == gsTitle ? std::vector<TRect>{} : before))
            << c.what;
        EXPECT_EQ(State(), c.played ? gsNewGame : state) << c.what;
    }
}

// The same link clicked twice: the second finds its pattern in play and leaves it be.
TEST_F(GameFormLaunchTest, TheCodeInPlayIsLeftAsItIs)
{
    const std::string code = PatternCode(SingleAt(8));
    Form->PlayGivenCode(code);
    ASSERT_EQ(State(), gsNewGame);
    Box().ShowAnswer();
    const int32_t misses = Pattern().FMissCount;
    Form->PlayGivenCode(code);
    EXPECT_TRUE(Prompter.Messages.empty());
    EXPECT_EQ(Pattern().FMissCount, misses) << "the try goes on";
}

// A code that does not read opens the code dialog on it, with the reason, whatever is on
// the board; the board stays as it was.
TEST_F(GameFormLaunchTest, ABadCodeOpensTheCodeDialogWithItsReason)
{
    const std::string good = PatternCode(SingleAt(8));
    std::string swapped = good;
    std::swap(swapped[1], swapped[2]);
    for (const bool playing : {false, true}) {
        Box().SetState(gsTitle);
        if (playing) {
            Box().StartPattern(SingleAt(3));
        }
        for (const std::string& text : {swapped, std::string("C8ZK-3M1Q?x"), std::string()}) {
            const TDialogSeen seen = PlayGivenExpectingDialog(text);
            EXPECT_TRUE(seen.shown) << text;
            EXPECT_EQ(seen.box, text);
            EXPECT_EQ(seen.reason, PatternCodeReason(ReadPatternCode(text))) << text;
            EXPECT_FALSE(seen.reason.empty()) << text;
            EXPECT_EQ(State(), playing ? gsNewGame : gsTitle) << text;
            EXPECT_TRUE(Prompter.Messages.empty()) << "no question for a code that is not played";
        }
    }
}

// A code that comes while a box is open waits for it to close: it neither opens a box over
// the other nor changes the board under it.
TEST_F(GameFormLaunchTest, ACodeWaitsForAnOpenBox)
{
    const std::vector<TRect> handed = SingleAt(8);
    TGameState underTheBox = gsCreated;
    WhenModalShown([this, &handed, &underTheBox](QWidget& modal) {
        Form->PlayGivenCode(PatternCode(handed));
        underTheBox = State();
        modal.close();
    });
    QMessageBox box(QMessageBox::Information, "Tips", "Open", QMessageBox::Ok, Form.get());
    box.exec();
    EXPECT_EQ(underTheBox, gsTitle);
    EXPECT_TRUE(QTest::qWaitFor([this] { return State() == gsNewGame; }));
    EXPECT_EQ(Pattern().FRectangles, handed);
}
