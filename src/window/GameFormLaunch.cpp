// The main window's side of codes handed to the game from outside it.
#include <chrono>

#include <QApplication>
#include <QTimer>

#include "dialogs/PatternCodeDialog.h"
#include "game/GameBox.h"
#include "game/GamePatternCode.h"
#include "texts/LaunchTexts.h"
#include "window/GameForm.h"

namespace {

using namespace std::chrono_literals;

// How often a handed code looks again whether the question or menu in its way has closed.
constexpr auto BusyRetry = 200ms;

bool TryInPlay(const TGameBox& box)
{
    return box.FState == gsNewGame || box.FState == gsRetry;
}

} // namespace

void TGameForm::PlayGivenCode(const std::string& text)
{
    // A code that opened a box of its own on top of another, or a new pattern under an open
    // dialog, would leave the player answering something that no longer fits.
    if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) {
        QTimer::singleShot(BusyRetry, this, [this, text] { PlayGivenCode(text); });
        return;
    }
    const std::string boardCode = PatternCode(FGameBox->FPattern->FRectangles);
    const TPatternCodeResult given = ReadPatternCode(text);
    if (given.Error != TPatternCodeError::pcNone) {
        if (const std::optional<std::vector<TRect>> pattern = PatternCodeDialog().Execute(boardCode, text)) {
            FGameBox->StartPattern(*pattern);
        }
        return;
    }
    const bool inPlay = TryInPlay(*FGameBox);
    const std::string code = PatternCode(given.Rectangles);
    if (inPlay && code == boardCode) {
        return; // already on the board: nothing to leave
    }
    if (inPlay && Ask(LeaveTryQuestionText(code), LeaveTryCaption(), TMessageButtons::mbOkCancel,
                      TMessageIcon::miQuestion) != mrOk) {
        return;
    }
    FGameBox->StartPattern(given.Rectangles);
}

void TGameForm::BringToFront()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    if (QWidget* question = QApplication::activeModalWidget()) {
        question->raise();
        question->activateWindow();
    }
}
