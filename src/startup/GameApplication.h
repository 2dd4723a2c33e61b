#pragma once

#include <exception>
#include <functional>
#include <string>

#include <QApplication>

// The text the standard exception box shows: the message of a std::exception, an empty
// one for anything else.
std::string ExceptionMessage(const std::exception_ptr& error);

// The standard exception box: the message under the application's title, with a stop icon
// and OK.
void ShowExceptionBox(const std::string& message);

// The application object. An exception that escapes the handling of one event is shown in
// the standard exception box and the event loop goes on with the next event.
class TGameApplication : public QApplication {
public:
    TGameApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    void ShowException(const std::exception_ptr& error) const;

    // Shows an exception's message; tests put in something that does not wait for a click.
    std::function<void(const std::string& message)> FShowMessage = ShowExceptionBox;
};

// The program: --help and --version answer on standard output without a display; with no
// reachable display one line on standard error and 1. When a game already runs on the same
// settings folder, hands it the code or link given and returns 0, or, when that game does
// not answer in time, says so on standard error and in a box and returns 1. Otherwise
// builds the main window and the value dialog, plays the code given, and runs the event
// loop until the window closes, also when a termination signal or the window system ends
// the game. An exception escaping start-up or the loop is shown and 0 is returned all the
// same.
int RunGame(int argc, char** argv);
