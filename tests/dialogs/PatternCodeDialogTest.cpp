#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "dialogs/PatternCodeDialog.h"
#include "dialogs/PatternLink.h"
#include "dialogs/ShownDialog.h"
#include "game/GamePatternCode.h"
#include "support/ModalDriver.h"
#include "support/QtApp.h"

namespace {

// One rectangle around the middle; `slot` 0 to 11 picks one of twelve patterns.
std::vector<TRect> SingleAt(int32_t slot)
{
    return {{16 + 16 * slot, 16 + 12 * slot, 432 - 16 * slot, 328 - 12 * slot}};
}

// What the open dialog showed, and what its buttons then left on the clipboard.
struct TSeen {
    std::string box, reason, clipboardText;
    bool copyEnabled = false;
    QList<QUrl> clipboardUrls;
};

// Opens the dialog, notes what it shows, types `typed` over the box (unless empty), presses
// Copy and closes it.
TSeen CopyFrom(const std::function<void(TPatternCodeDialog&)>& execute, const std::string& typed)
{
    TestApplication();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    TSeen seen;
    WhenModalShown([&seen, &typed](QWidget& modal) {
        auto& edit = ChildOf<QLineEdit>(modal, "CodeEdit");
        seen.box = edit.text().toStdString();
        seen.reason = ChildOf<QLabel>(modal, "ReasonLabel").text().toStdString();
        seen.copyEnabled = ChildOf<QPushButton>(modal, "CopyButton").isEnabled();
        if (!typed.empty()) {
            edit.setText(QString::fromStdString(typed));
        }
        ChildOf<QPushButton>(modal, "CopyButton").click();
        ChildOf<QPushButton>(modal, "CloseButton").click();
    });
    TPatternCodeDialog dialog;
    execute(dialog);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    seen.clipboardText = data != nullptr ? data->text().toStdString() : "";
    seen.clipboardUrls = data != nullptr ? data->urls() : QList<QUrl>{};
    return seen;
}

} // namespace

// Copy hands over the board's code, as text for a chat line and as a link for whatever
// takes links, whatever the player typed over it; with no pattern on the board it is off.
TEST(PatternCodeDialogTest, CopyTakesTheCodeOfTheBoard)
{
    const std::string board = PatternCode(SingleAt(2));
    const std::string typed = PatternCode(SingleAt(5));
    const QList<QUrl> link = {QUrl(QString::fromStdString("quillory:" + board))};
    struct Case {
        const char* what;
        std::string typed;
    } cases[] = {{"as shown", ""}, {"another code typed", typed}, {"garbage typed", "no code"}};
    for (const Case& c : cases) {
        const TSeen seen = CopyFrom([&board](TPatternCodeDialog& d) { d.Execute(board); }, c.typed);
        EXPECT_EQ(seen.box, board) << c.what;
        EXPECT_TRUE(seen.copyEnabled) << c.what;
        EXPECT_EQ(seen.clipboardText, board) << c.what;
        EXPECT_EQ(seen.clipboardUrls, link) << c.what;
    }
    const TSeen title = CopyFrom([](TPatternCodeDialog& d) { d.Execute(""); }, typed);
    EXPECT_FALSE(title.copyEnabled);
    EXPECT_EQ(title.clipboardText, "before") << "nothing to copy on the title screen";
}

// A code from outside the dialog stands in the box with the reason it is refused, as if
// typed and played; the board's code is still what Copy takes.
TEST(PatternCodeDialogTest, AGivenCodeShowsWhyItIsRefused)
{
    const std::string board = PatternCode(SingleAt(2));
    const std::string good = PatternCode(SingleAt(7));
    std::string swapped = good;
    std::swap(swapped[1], swapped[2]);
    ASSERT_NE(ReadPatternCode(swapped).Error, TPatternCodeError::pcNone);
    struct Case {
        std::string board, given, reason;
        bool copyEnabled;
    } cases[] = {
        {board, swapped, PatternCodeReason(ReadPatternCode(swapped)), true},
        {"", "", PatternCodeReason(ReadPatternCode("")), false},
        {"", "C8ZK-3M1Q?x", PatternCodeReason(ReadPatternCode("C8ZK-3M1Q?x")), false},
        {board, good, "", true},
    };
    for (const Case& c : cases) {
        const TSeen seen = CopyFrom([&c](TPatternCodeDialog& d) { d.Execute(c.board, c.given); }, "");
        EXPECT_EQ(seen.box, c.given);
        EXPECT_EQ(seen.reason, c.reason) << c.given;
        EXPECT_EQ(seen.copyEnabled, c.copyEnabled) << c.given;
        EXPECT_EQ(seen.clipboardText, c.copyEnabled ? c.board : "before") << c.given;
    }
}

// The player mends the given code in the box and plays it.
TEST(PatternCodeDialogTest, AGivenCodeCanBeMendedAndPlayed)
{
    TestApplication();
    const std::string good = PatternCode(SingleAt(7));
    WhenModalShown([&good](QWidget& modal) {
        auto& edit = ChildOf<QLineEdit>(modal, "CodeEdit");
        edit.setText(QString::fromStdString(good));
        QTest::keyClick(&edit, Qt::Key_Return);
    });
    TPatternCodeDialog dialog;
    EXPECT_EQ(dialog.Execute("", good + "X"), SingleAt(7));
}

TEST(PatternLinkTest, ALinkCarriesItsCodeBack)
{
    const std::string code = PatternCode(SingleAt(4));
    EXPECT_EQ(PatternLink(code), "quillory:" + code);
    EXPECT_EQ(CodeOfPatternLink(PatternLink(code)), code);
    EXPECT_EQ(QUrl(QString::fromStdString(PatternLink(code))).scheme(), "quillory");
}
