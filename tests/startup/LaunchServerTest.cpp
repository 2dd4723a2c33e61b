#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <QTest>

#include "startup/LaunchServer.h"
#include "startup/LocalPeer.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

// Only for waiting on what must come; a busy machine may take long.
constexpr int Patience = 20000;

class LaunchServerTest : public ::testing::Test {
protected:
    LaunchServerTest() { TestApplication(); }

    void Serve(TLaunchServer& server)
    {
        ASSERT_TRUE(server.Listening());
        server.OnRequest = [this](const TLaunchRequest& request) { Handed.push_back(request); };
    }

    // What a start sending `bytes` hears before the game closes the connection.
    static std::string Heard(const TFileDescriptor& start)
    {
        std::string received;
        EXPECT_TRUE(QTest::qWaitFor([&] { return ClosedAfter(start.Get(), received); }, Patience))
            << "the game closes every connection";
        return received;
    }
    std::string Exchange(const std::string& bytes) const
    {
        const TFileDescriptor start = ConnectTo(Path);
        SendAll(start.Get(), bytes);
        return Heard(start);
    }

    bool HandedCount(size_t count)
    {
        return QTest::qWaitFor([this, count] { return Handed.size() >= count; }, Patience) &&
               Handed.size() == count;
    }

    TTempFolder Folder;
    const std::string Path = Folder.PathOf("game.socket");
    std::vector<TLaunchRequest> Handed;
};

// A request padded with blanks, which the line's format allows, to `length` bytes.
std::string RequestOfLength(size_t length)
{
    std::string line = R"({"code":"AB"})";
    line.resize(length, ' ');
    return line + "\n";
}

} // namespace

TEST_F(LaunchServerTest, EachLineIsAnsweredOnlyWhenItIsARequest)
{
    TLaunchServer server(Path);
    Serve(server);
    const struct {
        const char* what;
        std::string bytes;
        bool taken;
    } cases[] = {
        {"a request", R"({"code":"AB"})" "\n", true},
        {"the longest request", RequestOfLength(MaxLaunchLine), true},
        {"a byte too long", RequestOfLength(MaxLaunchLine + 1), false},
        {"no line break ever", std::string(8000, 'x'), false},
        {"no request", "code AB\n", false},
        {"a code that is no text", R"({"code":5})" "\n", false},
        {"two lines", R"({"code":"AB"})" "\n" R"({"code":"CD"})" "\n", true},
    };
    size_t taken = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(Exchange(c.bytes), c.taken ? std::string(LaunchAnswer) : "") << c.what;
        taken += c.taken ? 1 : 0;
        EXPECT_TRUE(HandedCount(taken)) << c.what;
    }
    for (const TLaunchRequest& request : Handed) {
        EXPECT_EQ(request.Code, "AB") << "only the first line counts";
    }
}

TEST_F(LaunchServerTest, ARequestMayComeInPieces)
{
    TLaunchServer server(Path);
    Serve(server);
    const TFileDescriptor start = ConnectTo(Path);
    const std::string line = R"({"code":"AB"})" "\n";
    for (const char byte : line) {
        SendAll(start.Get(), std::string(1, byte));
        QTest::qWait(1);
    }
    EXPECT_EQ(Heard(start), LaunchAnswer);
    ASSERT_TRUE(HandedCount(1));
    EXPECT_EQ(Handed[0].Code, "AB");
}

// Whatever a start does before the game has answered, the game keeps nothing of it and
// still serves the next one; a start that has gone before its answer must not end the game
// with SIGPIPE.
TEST_F(LaunchServerTest, ConnectionsThatEndEarlyOrSayNothingLeaveNothingBehind)
{
    TLaunchServer server(Path, 300ms);
    Serve(server);
    QTest::qWait(1);
    const size_t before = OpenDescriptors();
    {
        std::vector<TFileDescriptor> silent;
        for (int i = 0; i < 20; ++i) {
            silent.push_back(ConnectTo(Path));
            ConnectTo(Path); // closed at once
            SendAll(ConnectTo(Path).Get(), R"({"code")"); // closed half way
            SendAll(ConnectTo(Path).Get(), R"({"code":"AB"})" "\n"); // closed before the answer
        }
        EXPECT_EQ(Exchange(R"({"code":"CD"})" "\n"), LaunchAnswer) << "served with all those open";
        EXPECT_TRUE(HandedCount(21));
        for (const TFileDescriptor& start : silent) {
            EXPECT_EQ(Heard(start), "") << "a silent start is dropped";
        }
        const TFileDescriptor slow = ConnectTo(Path);
        SendAll(slow.Get(), R"({"code")");
        EXPECT_EQ(Heard(slow), "") << "so is one that stops half way";
    }
    EXPECT_TRUE(QTest::qWaitFor([before] { return OpenDescriptors() == before; }, Patience))
        << OpenDescriptors() << " descriptors open, " << before << " before";
    EXPECT_EQ(Handed.size(), 21u);
}

// A game killed outright leaves its socket's file; the next one takes its place. Anything
// else of that name is the player's and stays as it is, and the game does without.
TEST_F(LaunchServerTest, OnlyADeadGamesSocketIsReplaced)
{
    const struct {
        const char* what;
        std::function<void(const TTempFolder&, const std::string&)> leave;
        bool replaced;
    } cases[] = {
        {"a dead game's socket", [](const TTempFolder&, const std::string& path) { ListenAt(path); }, true},
        {"a file", [](const TTempFolder& f, const std::string&) { f.Write("game.socket", "the player's"); }, false},
        {"a folder", [](const TTempFolder&, const std::string& path) { ::mkdir(path.c_str(), 0700); }, false},
        {"a pipe", [](const TTempFolder&, const std::string& path) { ::mkfifo(path.c_str(), 0600); }, false},
        {"a link to a dead socket", [](const TTempFolder& f, const std::string& path) {
             ListenAt(f.PathOf("elsewhere.socket"));
             ::symlink(f.PathOf("elsewhere.socket").c_str(), path.c_str());
         }, false},
    };
    for (const auto& c : cases) {
        const TTempFolder folder;
        const std::string path = folder.PathOf("game.socket");
        c.leave(folder, path);
        struct stat left {};
        ASSERT_EQ(::lstat(path.c_str(), &left), 0) << c.what;
        {
            const TLaunchServer server(path);
            EXPECT_EQ(server.Listening(), c.replaced) << c.what;
        }
        struct stat after {};
        const bool stays = ::lstat(path.c_str(), &after) == 0;
        EXPECT_EQ(stays, !c.replaced) << c.what;
        if (stays) {
            EXPECT_EQ(after.st_ino, left.st_ino) << c.what;
            EXPECT_EQ(after.st_mode, left.st_mode) << c.what;
        }
        if (stays && S_ISREG(after.st_mode)) {
            EXPECT_EQ(folder.Read("game.socket"), "the player's");
        }
        EXPECT_EQ(folder.Exists("elsewhere.socket"), c.what == std::string("a link to a dead socket")) << c.what;
    }
}

TEST_F(LaunchServerTest, TheSocketIsThePlayersAloneAndGoesWithTheGame)
{
    {
        const TLaunchServer server(Path);
        ASSERT_TRUE(server.Listening());
        struct stat info {};
        ASSERT_EQ(::lstat(Path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISSOCK(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0600u);
    }
    EXPECT_FALSE(Folder.Exists("game.socket"));
}

// A game on its way out whose socket a later game has already replaced (the later one
// found the lock free) must leave the later one's socket alone.
TEST_F(LaunchServerTest, AGameLeavesALaterGamesSocketAlone)
{
    auto ending = std::make_unique<TLaunchServer>(Path);
    ASSERT_TRUE(ending->Listening());
    TLaunchServer later(Path);
    Serve(later);
    ending.reset();
    ASSERT_TRUE(Folder.Exists("game.socket"));
    EXPECT_EQ(Exchange(R"({"code":"AB"})" "\n"), LaunchAnswer);
    EXPECT_TRUE(HandedCount(1));
}

// The start that sent the request has its answer and is let go before the game acts on
// the request, since acting on it may mean asking the player something first.
TEST_F(LaunchServerTest, TheStartIsLetGoBeforeTheRequestIsActedOn)
{
    TLaunchServer server(Path);
    ASSERT_TRUE(server.Listening());
    const TFileDescriptor start = ConnectTo(Path);
    std::string heard;
    bool closedFirst = false;
    server.OnRequest = [&](const TLaunchRequest& request) {
        closedFirst = ClosedAfter(start.Get(), heard);
        Handed.push_back(request);
    };
    SendAll(start.Get(), R"({"code":"AB"})" "\n");
    ASSERT_TRUE(HandedCount(1));
    EXPECT_TRUE(closedFirst);
    EXPECT_EQ(heard, LaunchAnswer);
}

TEST_F(LaunchServerTest, ANameTooLongForASocketIsNotListenedAt)
{
    const std::string path = Folder.PathOf(std::string(sizeof(sockaddr_un::sun_path), 's'));
    const TLaunchServer server(path);
    EXPECT_FALSE(server.Listening());
    EXPECT_EQ(Folder.Names(), std::vector<std::string>()) << "nothing under the name cut short";
}
