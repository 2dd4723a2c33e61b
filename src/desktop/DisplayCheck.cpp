/*
 * Before Qt starts, checks whether the X server or Wayland compositor the process would use can be
 * reached. When neither can, it keeps the reason as a sentence for the player. With
 * QT_QPA_PLATFORM set, the listed platforms are tried in order until one answers; without it, X is
 * tried before Wayland. A working X connection stays in FConnection until Release or destruction.
 * On other systems nothing is checked and Problem stays empty.
 */
#include "desktop/DisplayCheck.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "texts/DisplayTexts.h"

#if defined(__unix__) && !defined(__APPLE__)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <xcb/xcb.h>
#define QUILLORY_SERVER_DISPLAYS 1
#endif

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable and an empty one both read as empty, so callers treat them alike.
    return value != nullptr ? value : "";
}

#if defined(QUILLORY_SERVER_DISPLAYS)

// On success the connection is left in `kept`; the first platform found reachable ends the
// search, so there is never a second one.
std::string XProblem(xcb_connection_t*& kept)
{
    const std::string display = Environment("DISPLAY");
    if (display.empty()) {
        return NoXDisplaySetText();
    }
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        // Only a working connection reaches kept; a failed one is disconnected here.
        xcb_disconnect(connection);
        return XDisplayUnreachableText(display);
    }
    kept = connection;
    return "";
}

std::string WaylandProblem()
{
    const std::string name = Environment("WAYLAND_DISPLAY");
    if (name.empty()) {
        return NoWaylandDisplaySetText();
    }
    std::string path = name;
    // A relative name such as wayland-0 lies in XDG_RUNTIME_DIR, and a slash is added only when
    // the folder has none at its end. So /run/user/1000/ and /run/user/1000 both give
    // /run/user/1000/wayland-0.
    if (path.front() != '/') {
        const std::string runtime = Environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            return NoRuntimeFolderText(name);
        }
        path = runtime + (runtime.back() == '/' ? "" : "/") + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating zero copied below, so a path exactly its size is
    // refused too.
    if (path.size() >= sizeof(address.sun_path)) {
        return WaylandPathTooLongText(path);
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Only the connect result matters; the socket is closed whether or not it succeeded.
    const bool reached = fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0) {
        close(fd);
    }
    return reached ? "" : WaylandUnreachableText(path);
}

// The platforms Qt will try, in its order; "xcb:opt=1" names xcb with an option.
std::vector<std::string> RequestedPlatforms(const std::string& setting)
{
    std::vector<std::string> names;
    size_t start = 0;
    // Example: wayland;xcb:opt=1 gives wayland, then xcb, with the option cut at the colon.
    while (start <= setting.size()) {
        size_t end = setting.find(';', start);
        if (end == std::string::npos) {
            end = setting.size();
        }
        const std::string entry = setting.substr(start, end - start);
        names.push_back(entry.substr(0, entry.find(':')));
        start = end + 1;
    }
    return names;
}

std::string PlatformProblem(std::string_view name, xcb_connection_t*& kept)
{
    if (name == "xcb") {
        return XProblem(kept);
    }
    // Wayland variant names such as wayland-egl are checked against the same compositor socket.
    if (name.starts_with("wayland")) {
        return WaylandProblem();
    }
    return "";
}

std::string ProblemWithoutSetting(xcb_connection_t*& kept)
{
    const bool x = !Environment("DISPLAY").empty();
    const bool wayland = !Environment("WAYLAND_DISPLAY").empty();
    if (!x && !wayland) {
        return NoDisplaySetText();
    }
    // X goes first, so when both are set and X answers, Wayland is never tried.
    const std::string xProblem = x ? XProblem(kept) : "";
    if (x && xProblem.empty()) {
        return "";
    }
    const std::string waylandProblem = wayland ? WaylandProblem() : "";
    if (wayland && waylandProblem.empty()) {
        return "";
    }
    // When both fail, the X reason is the one reported.
    return x ? xProblem : waylandProblem;
}

std::string FindProblem(xcb_connection_t*& kept)
{
    const std::string setting = Environment("QT_QPA_PLATFORM");
    if (setting.empty()) {
        return ProblemWithoutSetting(kept);
    }
    // Qt goes down the list until one starts; so must we.
    std::string first;
    for (const std::string& name : RequestedPlatforms(setting)) {
        std::string problem = PlatformProblem(name, kept);
        if (problem.empty()) {
            return "";
        }
        // When every platform fails, the reason for the first one listed is reported.
        if (first.empty()) {
            first = std::move(problem);
        }
    }
    return first;
}

#endif

} // namespace

TWindowSystemCheck::TWindowSystemCheck()
{
#if defined(QUILLORY_SERVER_DISPLAYS)
    FProblem = FindProblem(FConnection);
#endif
}

TWindowSystemCheck::~TWindowSystemCheck()
{
    Release();
}

void TWindowSystemCheck::Release()
{
#if defined(QUILLORY_SERVER_DISPLAYS)
    if (FConnection != nullptr) {
        xcb_disconnect(FConnection);
        FConnection = nullptr;
    }
#endif
}
