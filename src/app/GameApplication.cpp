#include "app/GameApplication.h"

#include <cstdio>
#include <exception>
#include <memory>

#include <QMessageBox>

#include "app/AppTexts.h"
#include "app/GameForm.h"
#include "app/QtPrompter.h"
#include "app/ValueDialog.h"

TGameApplication::TGameApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QString::fromStdString(TitleText));
    setApplicationDisplayName(QString::fromStdString(TitleText));
}

bool TGameApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}

void TGameApplication::ShowException(const std::exception_ptr& error)
{
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        // Not one of ours: shown with an empty message.
    }
    QMessageBox::critical(nullptr, QString::fromStdString(TitleText), message);
}

int RunGame(int& argc, char** argv)
{
    std::unique_ptr<TGameApplication> app;
    try {
        app = std::make_unique<TGameApplication>(argc, argv);
        TGameForm GameForm;
        TValueDialog ValueDialog(&GameForm);
        TQtPrompter prompter(&GameForm, ValueDialog);
        GameForm.FPrompter = &prompter;
        GameForm.show();
        app->exec();
        GameForm.FPrompter = nullptr;
    } catch (...) {
        if (app) {
            TGameApplication::ShowException(std::current_exception());
        } else {
            std::fputs("Quillory could not start its window system.\n", stderr);
        }
    }
    return 0;
}
