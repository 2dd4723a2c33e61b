#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QTest>

#include "files/FileLock.h"
#include "startup/InstancePlace.h"
#include "startup/LocalPeer.h"
#include "startup/SingleInstance.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"

namespace {

using namespace std::chrono_literals;

// Long enough for any start on a busy machine; only a game that never answers uses it up.
constexpr auto Patience = 20s;

class SingleInstanceTest : public ::testing::Test {
protected:
    SingleInstanceTest() { TestApplication(); }

    TInstancePlace Place() const { return *InstancePlaceIn(Runtime.Folder(), "/home/player/.config/quillory/"); }

    // A later start, on a thread of its own as in a process of its own, while this thread
    // is the running game: it serves its event loop meanwhile unless the game is hung.
    TStartRole StartBeside(const TLaunchRequest& request, std::chrono::milliseconds patience = Patience,
                           bool hung = false)
    {
        const TWatchdog watchdog("a later start", 60s);
        std::future<TStartRole> role = std::async(std::launch::async, [this, request, patience] {
            TSingleInstance later(Place());
            return later.Claim(request, patience);
        });
        while (role.wait_for(0s) != std::future_status::ready) {
            if (hung) {
                std::this_thread::sleep_for(10ms);
            } else {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
        }
        return role.get();
    }

    // The running game's side: every request it was handed.
    void Listen(TSingleInstance& game)
    {
        game.OnRequest([this](const TLaunchRequest& request) { Handed.push_back(request); });
    }
    bool HandedCount(size_t count)
    {
        return QTest::qWaitFor([this, count] { return Handed.size() >= count; }) && Handed.size() == count;
    }

    TTempFolder Runtime;
    std::vector<TLaunchRequest> Handed;
};

// What a game killed with SIGKILL leaves: its socket's file, with nobody listening.
void LeaveDeadSocket(const std::string& path)
{
    ListenAt(path);
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << "the socket's file stays";
}

} // namespace

TEST_F(SingleInstanceTest, LaterStartsHandTheirCodesToTheGame)
{
    TSingleInstance game(Place());
    ASSERT_EQ(game.Claim({}, Patience), TStartRole::srPlay);
    Listen(game);
    EXPECT_EQ(StartBeside({std::string("C8ZK-3M1Q")}), TStartRole::srHandedOver);
    EXPECT_EQ(StartBeside({}), TStartRole::srHandedOver);
    ASSERT_TRUE(HandedCount(2));
    EXPECT_EQ(Handed[0].Code, "C8ZK-3M1Q");
    EXPECT_EQ(Handed[1].Code, std::nullopt);
}

// Games of other settings folders, or of other runtime folders (two sessions sharing a
// home), do not meet.
TEST_F(SingleInstanceTest, OtherPlacesPlayGamesOfTheirOwn)
{
    TSingleInstance game(Place());
    ASSERT_EQ(game.Claim({}, Patience), TStartRole::srPlay);
    const TTempFolder otherRuntime;
    for (const TInstancePlace& place : {*InstancePlaceIn(Runtime.Folder(), "/home/player/games/quillory/"),
                                        *InstancePlaceIn(otherRuntime.Folder(), "/home/player/.config/quillory/")}) {
        TSingleInstance other(place);
        EXPECT_EQ(other.Claim({}, Patience), TStartRole::srPlay) << place.SocketPath;
    }
    TSingleInstance unplaced(std::nullopt);
    EXPECT_EQ(unplaced.Claim({}, Patience), TStartRole::srPlay);
}

TEST_F(SingleInstanceTest, ADeadGamesSocketDoesNotBlockTheNextStart)
{
    LeaveDeadSocket(Place().SocketPath);
    TSingleInstance game(Place());
    ASSERT_EQ(game.Claim({}, Patience), TStartRole::srPlay);
    Listen(game);
    EXPECT_EQ(StartBeside({std::string("AB")}), TStartRole::srHandedOver) << "the new game listens in its place";
    EXPECT_TRUE(HandedCount(1));
}

// A hung or stopped game keeps its lock and its socket but reads nothing.
TEST_F(SingleInstanceTest, AGameThatDoesNotAnswerEndsTheWait)
{
    TSingleInstance game(Place());
    ASSERT_EQ(game.Claim({}, Patience), TStartRole::srPlay);
    Listen(game);
    EXPECT_EQ(StartBeside({std::string("AB")}, 300ms, true), TStartRole::srNoAnswer);
}

// A game that is still starting (its lock taken, not listening yet) or already ending (not
// listening any more, its lock not yet gone): the later start waits for it.
TEST_F(SingleInstanceTest, AStartWaitsForAGameBetweenLockAndSocket)
{
    {
        const TFileLock held(Place().LockPath, 0ms);
        TSingleInstance later(Place());
        EXPECT_EQ(later.Claim({}, 200ms), TStartRole::srNoAnswer) << "the lock stays held throughout";
    }
    std::promise<void> locked;
    std::thread ending([this, &locked] {
        const TFileLock held(Place().LockPath, 0ms);
        locked.set_value();
        std::this_thread::sleep_for(300ms);
    });
    locked.get_future().wait();
    TSingleInstance next(Place());
    EXPECT_EQ(next.Claim({}, Patience), TStartRole::srPlay);
    ending.join();
}

TEST_F(SingleInstanceTest, AGameThatCannotListenKeepsNothing)
{
    const TInstancePlace unreachable{Place().LockPath, Runtime.PathOf("missing/game.socket")};
    TSingleInstance game(unreachable);
    ASSERT_EQ(game.Claim({}, Patience), TStartRole::srPlay);
    TSingleInstance later(unreachable);
    EXPECT_EQ(later.Claim({}, 200ms), TStartRole::srPlay) << "the lock was let go";
}

TEST_F(SingleInstanceTest, WhatIsNoRequestIsDropped)
{
    TSingleInstance game(Place());
    ASSERT_EQ(game.Claim({}, Patience), TStartRole::srPlay);
    Listen(game);
    for (const std::string& bytes : {std::string("code AB\n"), std::string(8000, 'x')}) {
        const TFileDescriptor stranger = ConnectTo(Place().SocketPath);
        SendAll(stranger.Get(), bytes);
        std::string received;
        EXPECT_TRUE(QTest::qWaitFor([&] { return ClosedAfter(stranger.Get(), received); })) << bytes.substr(0, 10);
        EXPECT_EQ(received, "") << "no answer";
    }
    EXPECT_EQ(StartBeside({std::string("AB")}), TStartRole::srHandedOver);
    EXPECT_TRUE(HandedCount(1));
}

TEST(InstancePlaceTest, OnePlaceForEachSettingsFolder)
{
    const std::string runtime = "/run/user/1000/quillory/";
    const std::optional<TInstancePlace> place = InstancePlaceIn(runtime, "/home/player/.config/quillory/");
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->LockPath.rfind(runtime, 0), 0u);
    EXPECT_EQ(place->SocketPath.rfind(runtime, 0), 0u);
    EXPECT_NE(place->LockPath, place->SocketPath);
    // Room to spare below the system's limit on a socket's name (108 bytes on Linux).
    EXPECT_LT(place->SocketPath.size() - runtime.size(), 32u);
    EXPECT_EQ(InstancePlaceIn(runtime, "/home/player/.config/./quillory"), place);
    EXPECT_NE(InstancePlaceIn(runtime, "/home/player/games/quillory/"), place);
    EXPECT_NE(InstancePlaceIn(runtime, "/home/other/.config/quillory/"), place);
    EXPECT_EQ(InstancePlaceIn("", "/home/player/.config/quillory/"), std::nullopt);
}

// The runtime folder is $XDG_RUNTIME_DIR's; the game's folder in it is made private, and
// one that is not private to the player is not used.
TEST(InstancePlaceTest, TheGamesRuntimeFolderIsPrivate)
{
    TestApplication();
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::optional<std::string> before = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
    struct Case {
        const char* what;
        std::function<void(const TTempFolder&)> prepare;
        bool used;
    } cases[] = {
        {"made", [](const TTempFolder&) {}, true},
        {"there already", [](const TTempFolder& f) { ::mkdir(f.PathOf("quillory").c_str(), 0700); }, true},
        {"open to others", [](const TTempFolder& f) {
             ::mkdir(f.PathOf("quillory").c_str(), 0700);
             ::chmod(f.PathOf("quillory").c_str(), 0755);
         }, false},
        {"a link", [](const TTempFolder& f) {
             ::mkdir(f.PathOf("elsewhere").c_str(), 0700);
             ::symlink(f.PathOf("elsewhere").c_str(), f.PathOf("quillory").c_str());
         }, false},
        {"a file", [](const TTempFolder& f) { f.Write("quillory", ""); }, false},
    };
    for (const Case& c : cases) {
        const TTempFolder runtime;
        c.prepare(runtime);
        ::setenv("XDG_RUNTIME_DIR", runtime.Folder().c_str(), 1);
        const std::string folder = GameRuntimeFolder();
        EXPECT_EQ(folder, c.used ? runtime.PathOf("quillory/") : "") << c.what;
        struct stat info {};
        if (c.used && ::stat(folder.c_str(), &info) == 0) {
            EXPECT_EQ(info.st_mode & 0777, 0700u) << c.what;
        }
    }
    if (before) {
        ::setenv("XDG_RUNTIME_DIR", before->c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
}
