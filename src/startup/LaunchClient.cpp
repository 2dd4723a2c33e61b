#include "startup/LaunchClient.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <optional>

#include "files/FileDescriptor.h"
#include "startup/LocalAddress.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// A game whose queue of connections is full takes no new one until it accepts; the start
// tries again after this long.
constexpr auto QueueFullPause = 10ms;

enum class TWait { wReady, wDeadline };

// Waits for `events` on `socket` until the deadline; signals do not cut the wait short.
TWait WaitFor(int socket, short events, steady_clock::time_point deadline)
{
    for (;;) {
        const auto left = ceil<milliseconds>(deadline - steady_clock::now());
        if (left <= 0ms) {
            return TWait::wDeadline;
        }
        pollfd watched{socket, events, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
        if (ready > 0) {
            // An error or hang-up shows as ready too: the read or write that follows tells.
            return TWait::wReady;
        }
        if (ready < 0 && errno != EINTR) {
            return TWait::wDeadline;
        }
    }
}

// Nothing when the game's queue stayed full until the deadline.
std::optional<THandOver> Connect(int socket, const sockaddr_un& address, steady_clock::time_point deadline)
{
    for (;;) {
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 || errno == EISCONN) {
            return std::nullopt;
        }
        if (errno != EAGAIN && errno != EINTR) {
            // ENOENT, ECONNREFUSED and the like: no game listens there.
            return THandOver::hoNoGame;
        }
        if (steady_clock::now() + QueueFullPause >= deadline) {
            return THandOver::hoNoAnswer;
        }
        ::poll(nullptr, 0, static_cast<int>(QueueFullPause.count()));
    }
}

std::optional<THandOver> Send(int socket, std::string_view bytes, steady_clock::time_point deadline)
{
    while (!bytes.empty()) {
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<size_t>(sent));
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (WaitFor(socket, POLLOUT, deadline) == TWait::wDeadline) {
                return THandOver::hoNoAnswer;
            }
        } else if (sent == 0 || errno != EINTR) {
            // The game closed the connection: it was on its way out.
            return THandOver::hoNoGame;
        }
    }
    return std::nullopt;
}

// Reads no more than our answer's length: whatever differs from it within that is another
// program's answer, and whatever comes after it does not matter.
THandOver ReceiveAnswer(int socket, steady_clock::time_point deadline)
{
    std::string answer(LaunchAnswer.size(), '\0');
    size_t received = 0;
    while (received < answer.size()) {
        const ssize_t count = ::recv(socket, answer.data() + received, answer.size() - received, 0);
        if (count > 0) {
            received += static_cast<size_t>(count);
            if (answer.compare(0, received, LaunchAnswer, 0, received) != 0) {
                return THandOver::hoNoGame;
            }
        } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (WaitFor(socket, POLLIN, deadline) == TWait::wDeadline) {
                return THandOver::hoNoAnswer;
            }
        } else if (count == 0 || errno != EINTR) {
            // Closed before the whole answer came: the game was on its way out.
            return THandOver::hoNoGame;
        }
    }
    return THandOver::hoTaken;
}

} // namespace

THandOver HandOver(const std::string& socketPath, const TLaunchRequest& request, steady_clock::time_point deadline)
{
    const std::optional<sockaddr_un> address = LocalAddress(socketPath);
    if (!address) {
        // No game can listen at a name the system cannot take.
        return THandOver::hoNoGame;
    }
    const TFileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.Valid()) {
        return THandOver::hoNoGame;
    }
    if (const std::optional<THandOver> failed = Connect(socket.Get(), *address, deadline)) {
        return *failed;
    }
    if (const std::optional<THandOver> failed = Send(socket.Get(), EncodeLaunchRequest(request), deadline)) {
        return *failed;
    }
    return ReceiveAnswer(socket.Get(), deadline);
}
