#include "startup/LaunchConnection.h"

#include <sys/socket.h>

#include <array>
#include <cerrno>

namespace {

// Up to MaxLaunchLine bytes and the line break: reading one byte more shows a line too long.
constexpr size_t MostRead = MaxLaunchLine + 1;

// The answer is a few bytes into a fresh connection's empty buffer, so it goes at once or
// not at all; a start that has gone meanwhile must not end the game with SIGPIPE.
void SendAnswer(int socket)
{
    while (::send(socket, LaunchAnswer.data(), LaunchAnswer.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 &&
           errno == EINTR) {
    }
}

} // namespace

TLaunchConnection::TLaunchConnection(TFileDescriptor socket, std::chrono::milliseconds silenceLimit,
                                     THandler taken, QObject* parent)
    : QObject(parent), FSocket(std::move(socket)), FNotifier(FSocket.Get(), QSocketNotifier::Read),
      FTaken(std::move(taken))
{
    connect(&FNotifier, &QSocketNotifier::activated, this, [this] { Read(); });
    FSilence.setSingleShot(true);
    connect(&FSilence, &QTimer::timeout, this, [this] { Close(); });
    FSilence.start(silenceLimit);
}

void TLaunchConnection::Read()
{
    std::array<char, MostRead> buffer{};
    for (;;) {
        const ssize_t count = ::recv(FSocket.Get(), buffer.data(), MostRead - FLine.size(), 0);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        }
        if (count <= 0) {
            Close();
            return;
        }
        FLine.append(buffer.data(), static_cast<size_t>(count));
        if (const size_t end = FLine.find('\n'); end != std::string::npos) {
            Answer(FLine.substr(0, end + 1));
            return;
        }
        if (FLine.size() >= MostRead) {
            Close();
            return;
        }
    }
}

// The request is passed on only once the start has its answer and the connection is
// closed: what the request leads to (a question to the player, say) must not keep the
// start waiting.
void TLaunchConnection::Answer(const std::string& line)
{
    const std::optional<TLaunchRequest> request = DecodeLaunchRequest(line);
    if (request) {
        SendAnswer(FSocket.Get());
    }
    Close();
    if (request) {
        FTaken(*request);
    }
}

void TLaunchConnection::Close()
{
    FNotifier.setEnabled(false);
    FSilence.stop();
    FSocket.Reset();
    deleteLater();
}
