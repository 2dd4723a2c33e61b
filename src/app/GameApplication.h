#pragma once

#include <QApplication>

// The application object. An exception that escapes the handling of one event is shown in
// a message box and the event loop goes on with the next event.
class TGameApplication : public QApplication {
public:
    TGameApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The standard exception box: the message of the exception, or an empty one for
    // anything that is not a std::exception.
    static void ShowException(const std::exception_ptr& error);
};

// Builds the main window and the value dialog and runs the event loop until the window
// closes. An exception escaping start-up or the loop is shown and 0 is returned all the same.
int RunGame(int& argc, char** argv);
