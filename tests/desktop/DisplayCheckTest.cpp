/*
 * Tests TWindowSystemCheck, which reads DISPLAY, WAYLAND_DISPLAY, XDG_RUNTIME_DIR and
 * QT_QPA_PLATFORM. It reports a one-line problem, or an empty string when a window system can be
 * reached. TDisplayEnvironment sets those variables for one case and restores them afterwards.
 * TListeningSocket gives the check a socket to reach, as a compositor's would. TOneClientXServer
 * answers the X connection setup on its own thread, which lets the second test see whether the
 * check keeps its X connection open until Release is called or the check is destroyed.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "desktop/DisplayCheck.h"
#include "support/TempFolder.h"

namespace {

// Every case clears all four variables first, so values from the test program's own environment
// never reach a case.
const char* const Variables[] = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM"};

// Sets the window system's variables for one case and puts the test program's back after.
class TDisplayEnvironment {
public:
    // Each variable's value, or its absence, is saved before it is unset. This lets the destructor
    // unset a variable that was unset before, instead of setting it to an empty string.
    explicit TDisplayEnvironment(const std::map<std::string, std::string>& values)
    {
        for (const char* name : Variables) {
            const char* value = std::getenv(name);
            FSaved[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name);
        }
        for (const auto& [name, value] : values) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~TDisplayEnvironment()
    {
        for (const auto& [name, value] : FSaved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    // An empty optional records that the variable was not set.
    std::map<std::string, std::optional<std::string>> FSaved;
};

// A Unix socket that accepts connections, as a compositor's does.
class TListeningSocket {
public:
    // The path is cut short so sun_path keeps a terminating NUL. A failed bind or listen is
    // reported as a test failure, but the object is still made.
    explicit TListeningSocket(const std::string& path) : FFd(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        EXPECT_EQ(bind(FFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0) << path;
        EXPECT_EQ(listen(FFd, 4), 0);
    }
    ~TListeningSocket() { close(FFd); }

private:
    int FFd;
};

// An X server for one client: it accepts the connection setup, then only watches whether
// the client is still there. It listens on the abstract socket that libxcb tries first for
// a display number, taking the first number free.
class TOneClientXServer {
public:
    // Display numbers 700 to 799 are tried in turn, stopping at the first whose abstract name
    // binds. If none is free, FDisplay stays empty, which the test checks before use.
    TOneClientXServer() : FListener(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        for (int number = 700; number < 800 && FDisplay.empty(); ++number) {
            const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, name.data(), name.size()); // sun_path[0] == 0: abstract
            // The size covers the family field, the leading NUL and the name without a terminator,
            // since an abstract name is delimited by its length.
            const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
            if (bind(FListener, reinterpret_cast<sockaddr*>(&address), size) == 0) {
                FDisplay = ":" + std::to_string(number);
            }
        }
        EXPECT_EQ(listen(FListener, 1), 0);
        // Serve runs on its own thread because accept blocks until the check connects.
        FServing = std::thread([this] { Serve(); });
    }
    // The order matters: shutdown wakes the accept, the thread is joined, and only then are the
    // descriptors closed, so Serve never uses a closed one.
    ~TOneClientXServer()
    {
        shutdown(FListener, SHUT_RDWR); // ends an accept() that nobody came to
        if (FServing.joinable()) {
            FServing.join();
        }
        close(FListener);
        if (FClient >= 0) {
            close(FClient);
        }
    }

    const std::string& Display() const { return FDisplay; }

    // Whether the client's connection is still open, once its setup was answered.
    bool ClientConnected()
    {
        if (FServing.joinable()) {
            FServing.join();
        }
        char byte = 0;
        return FClient >= 0 && recv(FClient, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && errno == EAGAIN;
    }

private:
    void Serve()
    {
        // Only one client is accepted. A failure, including the shutdown from the destructor,
        // leaves FClient at -1.
        const int client = accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            return;
        }
        // The setup request: byte order, protocol version, then the lengths of the
        // authorisation's name and data, each padded to four bytes.
        uint8_t request[12] = {};
        // Only a little-endian client ('l') is answered, which is why bytes 6–7 and 8–9 are read
        // low byte first.
        if (!ReadAll(client, request, sizeof(request)) || request[0] != 'l') {
            close(client);
            return;
        }
        const auto padded = [](unsigned length) { return (length + 3) / 4 * 4; };
        // For example, a name of length 18 and data of length 16 give 20 + 16 = 36 bytes to read
        // and throw away.
        std::string authorisation(padded(request[6] | request[7] << 8) + padded(request[8] | request[9] << 8), '\0');
        ReadAll(client, authorisation.data(), authorisation.size());
        // Success, protocol 11.0, eight words of setup that name no screens.
        uint8_t reply[40] = {1, 0, 11, 0, 0, 0, 8, 0};
        reply[16] = 0xff; // resource-id mask 0x001fffff
        reply[17] = 0xff;
        reply[18] = 0x1f;
        EXPECT_EQ(write(client, reply, sizeof(reply)), static_cast<ssize_t>(sizeof(reply)));
        // FClient is set only after the reply is written, so ClientConnected sees only a client
        // whose setup was answered.
        FClient = client;
    }

    // Short reads are looped over. False means the stream ended or failed before size bytes
    // arrived.
    static bool ReadAll(int fd, void* buffer, size_t size)
    {
        auto* at = static_cast<char*>(buffer);
        while (size > 0) {
            const ssize_t got = read(fd, at, size);
            if (got <= 0) {
                return false;
            }
            at += got;
            size -= static_cast<size_t>(got);
        }
        return true;
    }

    int FListener;
    int FClient = -1;
    std::string FDisplay;
    std::thread FServing;
};

} // namespace

// A case either names text the problem must contain or expects no problem. A QT_QPA_PLATFORM list
// passes as soon as one entry works ("xcb;offscreen"), and options after a colon are ignored. A
// full socket path needs no XDG_RUNTIME_DIR, and a working compositor makes a broken X display no
// problem.
TEST(DisplayCheckTest, SaysWhatIsMissing)
{
    TTempFolder runtime;
    const std::string folder = runtime.Folder();
    TListeningSocket compositor(folder + "wayland-q");
    // No server listens on display 987 here; a test run that has one would see it pass.
    const std::string unserved = ":987";
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        std::string mentioned; // empty: no problem
    } cases[] = {
        {"nothing set", {}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"an X display nobody serves", {{"DISPLAY", unserved}}, "cannot open X display \":987\""},
        {"xcb asked for without DISPLAY", {{"QT_QPA_PLATFORM", "xcb"}}, "DISPLAY is not set"},
        {"xcb with options", {{"QT_QPA_PLATFORM", "xcb:nograb"}, {"DISPLAY", unserved}}, "\":987\""},
        {"a platform that needs no server", {{"QT_QPA_PLATFORM", "offscreen"}}, ""},
        {"a list whose second entry starts", {{"QT_QPA_PLATFORM", "xcb;offscreen"}, {"DISPLAY", unserved}}, ""},
        {"Wayland without its socket",
         {{"WAYLAND_DISPLAY", "wayland-none"}, {"XDG_RUNTIME_DIR", folder}},
         "cannot reach the Wayland compositor at " + folder + "wayland-none"},
        {"Wayland without a runtime folder", {{"WAYLAND_DISPLAY", "wayland-q"}}, "XDG_RUNTIME_DIR is not set"},
        {"a listening compositor", {{"WAYLAND_DISPLAY", "wayland-q"}, {"XDG_RUNTIME_DIR", folder}}, ""},
        {"a compositor by its full path", {{"WAYLAND_DISPLAY", folder + "wayland-q"}}, ""},
        {"X broken, Wayland there",
         {{"DISPLAY", unserved}, {"WAYLAND_DISPLAY", "wayland-q"}, {"XDG_RUNTIME_DIR", folder}},
         ""},
        {"wayland asked for, compositor gone",
         {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-none"}, {"XDG_RUNTIME_DIR", folder}},
         "wayland-none"},
    };
    for (const Case& c : cases) {
        // The variables are restored at the end of each pass, before the next case sets its own.
        TDisplayEnvironment environment(c.environment);
        const std::string problem = TWindowSystemCheck().Problem();
        if (c.mentioned.empty()) {
            EXPECT_EQ(problem, "") << c.what;
        } else {
            EXPECT_NE(problem.find(c.mentioned), std::string::npos) << c.what << ": " << problem;
            // Every problem found must be a single line.
            EXPECT_EQ(problem.find('\n'), std::string::npos) << c.what << ": one line";
        }
    }
}

// Each case gets a fresh server and check. The X connection must stay open after Problem()
// succeeds, and must close when the case ends the check, whether by Release, by destroying it or
// by a second Release.
TEST(DisplayCheckTest, TheXConnectionStaysOpenUntilReleased)
{
    // Closed too early, a server with no other client would reset before Qt connects.
    using TEnd = std::function<void(std::optional<TWindowSystemCheck>&)>;
    const TEnd release = [](std::optional<TWindowSystemCheck>& check) { check->Release(); };
    struct Case {
        const char* what;
        const char* platforms; // QT_QPA_PLATFORM, or null
        TEnd end;
    } cases[] = {
        {"nothing asked for, released", nullptr, release},
        {"xcb asked for, the check goes", "xcb", [](std::optional<TWindowSystemCheck>& check) { check.reset(); }},
        {"xcb after a compositor that is not there, released twice", "wayland;xcb",
         [release](std::optional<TWindowSystemCheck>& check) {
             release(check);
             release(check);
         }},
    };
    for (const Case& c : cases) {
        TOneClientXServer server;
        ASSERT_FALSE(server.Display().empty()) << "no display number free";
        std::map<std::string, std::string> environment = {{"DISPLAY", server.Display()}};
        if (c.platforms != nullptr) {
            environment["QT_QPA_PLATFORM"] = c.platforms;
            // With a platform list given, Wayland points at a folder that does not exist, so only
            // X can succeed.
            environment["WAYLAND_DISPLAY"] = "wayland-none";
            environment["XDG_RUNTIME_DIR"] = "/nonexistent";
        }
        TDisplayEnvironment variables(environment);
        // The check is built inside the optional so that a case can destroy it with reset().
        std::optional<TWindowSystemCheck> check(std::in_place);
        EXPECT_EQ(check->Problem(), "") << c.what;
        EXPECT_TRUE(server.ClientConnected()) << c.what << ": closed before it was released";
        c.end(check);
        EXPECT_FALSE(server.ClientConnected()) << c.what << ": still open";
    }
}
