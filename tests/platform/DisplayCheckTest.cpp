/*
 * Runs WindowSystemProblem under a series of window-system environments and checks that it reports
 * nothing where a display should be reachable, and otherwise a single line containing the expected
 * text. TDisplayEnvironment clears and sets the four relevant variables for one case and restores
 * the test program's own values when it goes. TListeningSocket binds and listens on a real Unix
 * socket in a temporary folder, giving the cases a reachable compositor. The cases rely on display
 * :987 having no server.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "platform/DisplayCheck.h"
#include "support/TempFolder.h"

namespace {

// The only variables TDisplayEnvironment saves and clears; any other variable passes through from
// the test program's environment untouched.
const char* const Variables[] = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM"};

// Sets the window system's variables for one case and puts the test program's back after.
class TDisplayEnvironment {
public:
    explicit TDisplayEnvironment(const std::map<std::string, std::string>& values)
    {
        // Each variable is saved, its absence as nullopt, and then unset, so a case sees only the
        // variables it lists.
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
        // A variable that was absent is unset again rather than set to an empty string.
        for (const auto& [name, value] : FSaved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    std::map<std::string, std::optional<std::string>> FSaved;
};

// A Unix socket that accepts connections, as a compositor's does.
class TListeningSocket {
public:
    // Failures are reported through EXPECT rather than thrown, so the constructor always finishes
    // and the test goes on.
    explicit TListeningSocket(const std::string& path) : FFd(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copying at most size minus one bytes leaves the last byte of the zeroed address as the
        // terminator; a longer path would be cut short.
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        EXPECT_EQ(bind(FFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0) << path;
        EXPECT_EQ(listen(FFd, 4), 0);
    }
    ~TListeningSocket() { close(FFd); }

private:
    int FFd;
};

} // namespace

TEST(DisplayCheckTest, SaysWhatIsMissing)
{
    // The cases join names to this folder by plain concatenation.
    TTempFolder runtime;
    const std::string folder = runtime.Folder();
    TListeningSocket compositor(folder + "wayland-q");
    // No server listens on display 987 here; a test run that has one would see it pass.
    const std::string unserved = ":987";
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        // An empty text means the problem must be exactly empty.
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
        // Made afresh for each case; its destructor restores the environment before the next one.
        TDisplayEnvironment environment(c.environment);
        const std::string problem = WindowSystemProblem();
        if (c.mentioned.empty()) {
            EXPECT_EQ(problem, "") << c.what;
        } else {
            // The message needs only to contain the expected text, and must stay on one line.
            EXPECT_NE(problem.find(c.mentioned), std::string::npos) << c.what << ": " << problem;
            EXPECT_EQ(problem.find('\n'), std::string::npos) << c.what << ": one line";
        }
    }
}
