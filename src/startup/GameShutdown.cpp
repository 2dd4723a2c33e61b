#include "startup/GameShutdown.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace {

void DismissPopups()
{
    // A popup that will not close must not keep the loop going round.
    for (int left = 16; left > 0; --left) {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup == nullptr) {
            return;
        }
        popup->close();
    }
}

void DismissModals()
{
    for (int left = 16; left > 0; --left) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        // reject() ends a dialog's exec() whatever buttons it has; a message box with only
        // OK refuses nothing, and one with Cancel answers Cancel.
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    }
}

} // namespace

void CloseGameWindow(QWidget& mainWindow)
{
    DismissPopups();
    DismissModals();
    mainWindow.close();
}
