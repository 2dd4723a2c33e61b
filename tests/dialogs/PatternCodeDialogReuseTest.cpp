/*
 * Checks that a TPatternCodeDialog kept between showings opens each time exactly as a newly built
 * one does, and that each showing's result stands on its own. Shown runs Execute through
 * WhenActive, takes a TCodeBoxSeen snapshot with Look once the dialog is active, then ends the
 * showing with the Close button. The first test compares that snapshot field by field, picture
 * included, against one from a new dialog, after each of three different first showings. The
 * second test plays a code once, then checks that the next showing, closed without a choice, gives
 * no rectangles.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/PatternCodeDialog.h"
#include "dialogs/ShownDialog.h"

namespace {

const std::vector<TRect> Single = {{48, 40, 400, 304}};
// Two differs from Single, so a box or result left over from a first showing made with Two's code
// shows up as a difference from Single's.
const std::vector<TRect> Two = {{16, 16, 432, 328}, {32, 28, 416, 316}};

// What the player meets in the dialog as it opens.
struct TCodeBoxSeen {
    // `focus` holds the object name of the focused child, or "(none)" when nothing has focus.
    std::string text, selected, reason, focus;
    int cursor = 0;
    bool undo = false, modified = false, playDefault = false;
    // Geometry and the grabbed picture catch leftovers in placement or painting that the other
    // fields miss.
    QRect geometry;
    QImage picture;
};

TCodeBoxSeen Look(QWidget& dialog)
{
    auto& edit = ChildOf<QLineEdit>(dialog, "CodeEdit");
    return {edit.text().toStdString(),
            edit.selectedText().toStdString(),
            ChildOf<QLabel>(dialog, "ReasonLabel").text().toStdString(),
            FocusName(dialog),
            edit.cursorPosition(),
            edit.isUndoAvailable(),
            edit.isModified(),
            ChildOf<QPushButton>(dialog, "PlayButton").isDefault(),
            dialog.geometry(),
            dialog.grab().toImage()};
}

// Pressing Close ends the showing without a choice, so Execute returns whatever a plain close
// gives.
void Close(QWidget& dialog)
{
    ChildOf<QPushButton>(dialog, "CloseButton").click();
}

// Shows `dialog` with `code`; what it shows, and what came of it.
std::pair<TCodeBoxSeen, std::optional<std::vector<TRect>>> Shown(TPatternCodeDialog& dialog, const std::string& code)
{
    TCodeBoxSeen seen;
    std::optional<std::vector<TRect>> chosen;
    // Execute blocks in its modal loop while WhenActive runs Look and then Close on the active
    // dialog, so `seen` is filled before Execute returns and `chosen` after.
    WhenActive([&] { chosen = dialog.Execute(code); }, [&seen](QWidget& shown) { seen = Look(shown); }, Close);
    return {seen, chosen};
}

} // namespace

// Whatever the last showing left in the box, the labels, the focus and the buttons, the next
// one looks and answers as a new dialog does.
TEST(PatternCodeDialogTest, ShownAgainItIsANewDialogToThePlayer)
{
    TestApplication();
    // The cursor stops blinking for the whole test, so two grabs of the same dialog compare equal.
    const TSteadyCursor steady;
    QWidget owner;
    // Every dialog gets this owner at a fixed place, so geometries from different dialogs can be
    // compared.
    owner.setGeometry(120, 90, 640, 420);
    owner.show();
    struct TCase {
        const char* name;
        // `firstShowing` is WhenActive's leave step and must end the first showing itself.
        std::function<void(QWidget&)> firstShowing;
    };
    const TCase cases[] = {
        {"a refused code, its reason shown",
         [](QWidget& dialog) {
             // This text is expected to be refused: Play must put a non-empty reason in
             // ReasonLabel, and Escape then ends the showing.
             ChildOf<QLineEdit>(dialog, "CodeEdit").setText(QStringLiteral("9AB%U"));
             ChildOf<QPushButton>(dialog, "PlayButton").click();
             EXPECT_FALSE(ChildOf<QLabel>(dialog, "ReasonLabel").text().isEmpty());
             QTest::keyClick(&dialog, Qt::Key_Escape);
         }},
        {"typing to undo, the focus taken to Copy",
         [](QWidget& dialog) {
             auto& edit = ChildOf<QLineEdit>(dialog, "CodeEdit");
             // Typing "XY" before the code leaves undo history and a modified box; the two Tabs
             // take focus from the box to Copy.
             QTest::keyClick(&edit, Qt::Key_Home);
             QTest::keyClicks(&edit, QStringLiteral("XY"));
             QTest::keyClick(&edit, Qt::Key_Tab);
             QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
             EXPECT_EQ(FocusName(dialog), "CopyButton");
             Close(dialog);
         }},
        {"a good code played",
         [](QWidget& dialog) {
             // Playing a good code of Two ends this showing with a choice, which the next showing
             // must not hand back.
             ChildOf<QLineEdit>(dialog, "CodeEdit").setText(QString::fromStdString(PatternCode(Two)));
             ChildOf<QPushButton>(dialog, "PlayButton").click();
         }},
    };
    const std::string code = PatternCode(Single);
    TPatternCodeDialog fresh(&owner);
    // The reference is a new dialog shown with Single's code and closed; its result
    // `expectedChosen` is what every later closed showing must return too.
    const auto [expected, expectedChosen] = Shown(fresh, code);
    SaveDialogPicture(expected.picture, "pattern-code-dialog-fresh");
    // These pin the reference itself: the code fills the box, is wholly selected, and the box has
    // focus.
    EXPECT_EQ(expected.text, code);
    EXPECT_EQ(expected.selected, code);
    EXPECT_EQ(expected.focus, "CodeEdit");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPatternCodeDialog dialog(&owner);
        WhenActive([&] { dialog.Execute(PatternCode(Two)); }, [](QWidget&) {}, c.firstShowing);
        const auto [seen, chosen] = Shown(dialog, code);
        EXPECT_EQ(seen.text, expected.text);
        EXPECT_EQ(seen.selected, expected.selected);
        EXPECT_EQ(seen.reason, expected.reason);
        EXPECT_EQ(seen.focus, expected.focus);
        EXPECT_EQ(seen.cursor, expected.cursor);
        EXPECT_EQ(seen.undo, expected.undo);
        EXPECT_EQ(seen.modified, expected.modified);
        EXPECT_EQ(seen.playDefault, expected.playDefault);
        EXPECT_EQ(seen.geometry, expected.geometry);
        // On a mismatch the differing picture is saved under the case's name, but only when
        // QUILLORY_TEST_OUTPUT is set.
        EXPECT_TRUE(seen.picture == expected.picture);
        if (seen.picture != expected.picture) {
            SaveDialogPicture(seen.picture, std::string("pattern-code-dialog-after-") + c.name);
        }
        EXPECT_EQ(chosen, expectedChosen);
    }
}

// A code chosen at one showing is not given again by the next one, closed without a choice.
TEST(PatternCodeDialogTest, EachShowingAnswersForItself)
{
    TestApplication();
    TPatternCodeDialog dialog;
    std::optional<std::vector<TRect>> chosen;
    // The first showing is ended by Play on Single's code, so Execute returns Single.
    WhenActive([&] { chosen = dialog.Execute(PatternCode(Single)); }, [](QWidget&) {},
               [](QWidget& shown) { ChildOf<QPushButton>(shown, "PlayButton").click(); });
    EXPECT_EQ(chosen, Single);
    // The second showing, given Two's code and closed, must return nothing rather than the earlier
    // Single.
    EXPECT_EQ(Shown(dialog, PatternCode(Two)).second, std::nullopt);
}
