/*
 * Runs the Qt application so that an exception escaping the handling of any event is caught in
 * notify and passed to ShowException, which hands its message to the FShowMessage callback when
 * one is set. RunGame creates the application first, then the main window, the value dialog and
 * the prompter, lends the prompter to the window and runs the event loop. A failure before the
 * application exists can only go to standard error. ExceptionMessage and ShowExceptionBox turn an
 * exception into text and show it in a modal box.
 */
#include "app/GameApplication.h"

#include <cstdio>
#include <exception>
#include <memory>

#include <QMessageBox>

#include "app/AppTexts.h"
#include "app/GameForm.h"
#include "app/QtPrompter.h"
#include "app/ValueDialog.h"

// Rethrows the stored exception to learn its type: a std::exception gives its what(), anything
// else an empty string.
std::string ExceptionMessage(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        // Not one of ours: shown with an empty message.
    }
    return {};
}

void ShowExceptionBox(const std::string& message)
{
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(TitleText), QString::fromStdString(message),
                    QMessageBox::Ok);
    // Plain text, so a message containing markup characters is shown as written instead of being
    // interpreted.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

TGameApplication::TGameApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QString::fromStdString(TitleText));
    // Lets desktops that match windows to their entry by name find our icon and entry.
    setDesktopFileName(QStringLiteral("io.github.quillory.Quillory"));
}

bool TGameApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        // Returning false reports the event as not handled; the loop then goes on with the next
        // event.
        return false;
    }
}

void TGameApplication::ShowException(const std::exception_ptr& error) const
{
    if (FShowMessage) {
        FShowMessage(ExceptionMessage(error));
    }
}

int RunGame(int& argc, char** argv)
{
    std::unique_ptr<TGameApplication> app;
    try {
        app = std::make_unique<TGameApplication>(argc, argv);
        // These locals are destroyed at the end of the try block, before app, so no widget
        // outlives the application object.
        TGameForm GameForm;
        TValueDialog ValueDialog(&GameForm);
        TQtPrompter prompter(&GameForm, ValueDialog);
        GameForm.FPrompter = &prompter;
        GameForm.show();
        app->exec();
        // Locals are destroyed in reverse order, so the prompter goes before the window; clearing
        // the pointer keeps the window from holding a dangling prompter while it is destroyed.
        GameForm.FPrompter = nullptr;
    } catch (...) {
        if (app) {
            app->ShowException(std::current_exception());
        } else {
            std::fputs("Quillory could not start its window system.\n", stderr);
        }
    }
    // 0 whether or not start-up or the loop failed.
    return 0;
}
