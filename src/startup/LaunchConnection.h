#pragma once

#include <chrono>
#include <functional>
#include <string>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include "files/FileDescriptor.h"
#include "startup/LaunchRequest.h"

// One later start's connection to the running game: reads its request line, answers it,
// and closes; whatever goes wrong only closes it. It deletes itself once closed, and goes
// with its parent before that.
class TLaunchConnection : public QObject {
public:
    using THandler = std::function<void(const TLaunchRequest& request)>;

    // `socket` is non-blocking. A connection with no request after `silenceLimit` is closed,
    // so that a start that sends nothing holds nothing of the game's.
    TLaunchConnection(TFileDescriptor socket, std::chrono::milliseconds silenceLimit, THandler taken,
                      QObject* parent);

private:
    void Read();
    void Answer(const std::string& line);
    void Close();

    TFileDescriptor FSocket; // first, so that it closes after the notifier watching it goes
    QSocketNotifier FNotifier;
    QTimer FSilence;
    THandler FTaken;
    std::string FLine;
};
