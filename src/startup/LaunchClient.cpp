#include "startup/LaunchClient.h"

#include <algorithm>

#include <QLocalSocket>

namespace {

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// A socket that closes before it answers belonged to a game on its way out.
THandOver Outcome(const QLocalSocket& socket)
{
    return socket.state() == QLocalSocket::UnconnectedState ? THandOver::hoNoGame : THandOver::hoNoAnswer;
}

} // namespace

THandOver HandOver(const std::string& socketPath, const TLaunchRequest& request,
                   std::chrono::steady_clock::time_point deadline)
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath));
    if (!socket.waitForConnected(MillisecondsLeft(deadline))) {
        return Outcome(socket);
    }
    const std::string line = EncodeLaunchRequest(request);
    socket.write(line.data(), static_cast<qint64>(line.size()));
    socket.flush();
    while (!socket.canReadLine()) {
        if (socket.bytesAvailable() >= static_cast<qint64>(LaunchAnswer.size())) {
            return THandOver::hoNoGame; // not our game's answer: someone else's socket
        }
        if (!socket.waitForReadyRead(MillisecondsLeft(deadline))) {
            return Outcome(socket);
        }
    }
    return socket.readLine().toStdString() == LaunchAnswer ? THandOver::hoTaken : THandOver::hoNoGame;
}
