#include "startup/LocalAddress.h"

#include <sys/socket.h>

#include <cstring>

std::optional<sockaddr_un> LocalAddress(const std::string& path)
{
    sockaddr_un address{};
    // An empty name would bind to an abstract name the system picks, not to a file.
    if (path.empty() || path.size() >= sizeof(address.sun_path) || path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}
