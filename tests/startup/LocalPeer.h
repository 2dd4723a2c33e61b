#pragma once

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "files/FileDescriptor.h"

// The other end of the game's socket, made by hand as another program would: a start that
// misbehaves, or a game that does.

inline sockaddr_un PeerAddress(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    EXPECT_LT(path.size(), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.c_str(), std::min(path.size() + 1, sizeof(address.sun_path)));
    return address;
}

// A socket listening at `path` that accepts only when told to.
inline TFileDescriptor ListenAt(const std::string& path)
{
    TFileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_un address = PeerAddress(path);
    EXPECT_EQ(::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0) << path;
    EXPECT_EQ(::listen(socket.Get(), 8), 0);
    return socket;
}

// Connected; ClosedAfter reads from it without waiting, so the thread that runs the game's
// event loop can use it.
inline TFileDescriptor ConnectTo(const std::string& path)
{
    TFileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_un address = PeerAddress(path);
    EXPECT_EQ(::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0) << path;
    return socket;
}

inline void SendAll(int socket, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        ASSERT_GT(sent, 0) << std::strerror(errno);
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
}

// Reads what has come without waiting; true once the other end has closed.
inline bool ClosedAfter(int socket, std::string& received)
{
    char buffer[512];
    for (;;) {
        const ssize_t count = ::recv(socket, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (count > 0) {
            received.append(buffer, static_cast<size_t>(count));
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            return count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }
}

// Blocks until a line break or the end; `chunk` bytes at a time, to make the sender wait.
inline std::string ReadLine(int socket, size_t chunk = 4096)
{
    std::string line;
    std::string buffer(chunk, '\0');
    while (line.find('\n') == std::string::npos) {
        const ssize_t count = ::recv(socket, buffer.data(), chunk, 0);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        line.append(buffer.data(), static_cast<size_t>(count));
    }
    return line;
}

// The descriptors this process has open, to see that closed connections leave none behind.
inline size_t OpenDescriptors()
{
    size_t count = 0;
    if (DIR* folder = ::opendir("/proc/self/fd")) {
        while (::readdir(folder) != nullptr) {
            ++count;
        }
        ::closedir(folder);
    }
    return count;
}
