#include "startup/LaunchServer.h"

#include <sys/socket.h>
#include <sys/stat.h>

#include <cerrno>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include "startup/LaunchConnection.h"
#include "startup/LocalAddress.h"
#include "startup/SocketFile.h"

namespace {

using namespace std::chrono_literals;

// How long accepting rests when the system has no descriptor to spare; the notifier would
// otherwise report the waiting connection over and over.
constexpr auto AcceptRest = 100ms;

} // namespace

TLaunchServer::TLaunchServer(const std::string& socketPath, std::chrono::milliseconds silenceLimit)
    : FSilenceLimit(silenceLimit), FConnections(std::make_unique<QObject>())
{
    Listen(socketPath);
    if (Listening()) {
        FNotifier = std::make_unique<QSocketNotifier>(FListener.Get(), QSocketNotifier::Read);
        QObject::connect(FNotifier.get(), &QSocketNotifier::activated, FConnections.get(), [this] { Accept(); });
    }
}

TLaunchServer::~TLaunchServer()
{
    FConnections.reset();
    FNotifier.reset();
    FListener.Reset();
    FFile.reset();
}

bool TLaunchServer::Listening() const
{
    return FListener.Valid();
}

void TLaunchServer::Listen(const std::string& socketPath)
{
    const std::optional<sockaddr_un> address = LocalAddress(socketPath);
    if (!address || !RemoveDeadSocket(socketPath)) {
        return;
    }
    TFileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.Valid() || ::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0) {
        return;
    }
    auto file = std::make_unique<TSocketFile>(socketPath);
    // A socket takes its mode only once bound. Until the chmod the umask's mode holds, but
    // the folder is the player's alone, so nobody else can reach the socket meanwhile; the
    // umask is the whole process's, and changing it would race with other threads.
    if (::chmod(socketPath.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(socket.Get(), SOMAXCONN) != 0) {
        return;
    }
    FFile = std::move(file);
    FListener = std::move(socket);
}

void TLaunchServer::Accept()
{
    for (;;) {
        const int handle = ::accept4(FListener.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (handle >= 0) {
            new TLaunchConnection(TFileDescriptor(handle), FSilenceLimit,
                                  [this](const TLaunchRequest& request) { Hand(request); }, FConnections.get());
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return;
        } else if (errno != EINTR && errno != ECONNABORTED) {
            PauseAccepting();
            return;
        }
    }
}

void TLaunchServer::PauseAccepting()
{
    FNotifier->setEnabled(false);
    QTimer::singleShot(AcceptRest, FConnections.get(), [this] { FNotifier->setEnabled(true); });
}

void TLaunchServer::Hand(const TLaunchRequest& request)
{
    QTimer::singleShot(0, FConnections.get(), [this, request] {
        if (OnRequest) {
            OnRequest(request);
        }
    });
}
