#include "startup/LaunchServer.h"

#include <chrono>

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace {

using namespace std::chrono_literals;

// A start sends its request as soon as it is connected; one that sends nothing for this
// long is dropped, so that it holds nothing of the game's.
constexpr auto SilenceLimit = 5s;

void Drop(QLocalSocket& socket)
{
    socket.abort();
    socket.deleteLater();
}

} // namespace

TLaunchServer::TLaunchServer(const std::string& socketPath) : FServer(std::make_unique<QLocalServer>())
{
    const QString path = QString::fromStdString(socketPath);
    QLocalServer::removeServer(path);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (FServer->listen(path)) {
        QObject::connect(FServer.get(), &QLocalServer::newConnection, FServer.get(), [this] { Accept(); });
    }
}

TLaunchServer::~TLaunchServer() = default;

bool TLaunchServer::Listening() const
{
    return FServer->isListening();
}

void TLaunchServer::Accept()
{
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { Read(*socket); });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(SilenceLimit, socket, [socket] { Drop(*socket); });
        // Bytes may have come with the connection, before readyRead was connected.
        Read(*socket);
    }
}

void TLaunchServer::Read(QLocalSocket& socket)
{
    if (!socket.canReadLine()) {
        if (socket.bytesAvailable() > static_cast<qint64>(MaxLaunchLine)) {
            Drop(socket);
        }
        return;
    }
    const QByteArray line = socket.readLine(static_cast<qint64>(MaxLaunchLine) + 1);
    const std::optional<TLaunchRequest> request = DecodeLaunchRequest(line.toStdString());
    if (!request) {
        Drop(socket);
        return;
    }
    socket.write(LaunchAnswer.data(), static_cast<qint64>(LaunchAnswer.size()));
    socket.disconnectFromServer();
    QTimer::singleShot(0, FServer.get(), [this, taken = *request] {
        if (OnRequest) {
            OnRequest(taken);
        }
    });
}
