#pragma once

#include <sys/un.h>

#include <optional>
#include <string>

// The address of the socket file at `path`; nothing for a path the system cannot take as a
// socket's name (empty, with a NUL in it, or longer than sun_path holds with its NUL), so
// that the name is never cut short into some other file's.
std::optional<sockaddr_un> LocalAddress(const std::string& path);
