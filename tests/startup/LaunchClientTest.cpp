#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "startup/LaunchClient.h"
#include "startup/LocalPeer.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"

namespace {

using namespace std::chrono_literals;

// Long enough for any answer on a busy machine; only a game that never answers uses it up.
constexpr auto Patience = 20s;
// For the cases that wait for the deadline.
constexpr auto ShortWait = 300ms;

const TLaunchRequest Request{std::string("C8ZK-3M1Q")};

// A request too big for the socket's buffer, so that it goes in many writes.
const TLaunchRequest BigRequest{std::string(4 << 20, 'C')};

THandOver HandOverWithin(const std::string& path, const TLaunchRequest& request, std::chrono::milliseconds wait)
{
    const TWatchdog watchdog("a hand-over", 60s);
    return HandOver(path, request, std::chrono::steady_clock::now() + wait);
}

// A game that accepts one start and does `serve` with its connection, on a thread of its
// own as in a process of its own.
class TFakeGame {
public:
    TFakeGame(const std::string& path, std::function<void(int connection)> serve)
        : FListener(ListenAt(path)), FThread([this, serve = std::move(serve)] {
              const TFileDescriptor connection(::accept(FListener.Get(), nullptr, nullptr));
              if (connection.Valid()) {
                  serve(connection.Get());
              }
          })
    {
    }
    ~TFakeGame() { FThread.join(); }

private:
    TFileDescriptor FListener;
    std::thread FThread;
};

void WaitForEnd(int connection)
{
    std::string rest;
    while (!ClosedAfter(connection, rest)) {
        std::this_thread::sleep_for(1ms);
    }
}

} // namespace

TEST(LaunchClientTest, TheOutcomeFollowsWhatTheGameSays)
{
    const struct {
        const char* what;
        std::function<void(int)> serve;
        THandOver outcome;
    } cases[] = {
        {"our answer", [](int c) { ReadLine(c); SendAll(c, LaunchAnswer); }, THandOver::hoTaken},
        {"our answer a byte at a time", [](int c) {
             ReadLine(c);
             for (const char byte : LaunchAnswer) {
                 SendAll(c, std::string(1, byte));
                 std::this_thread::sleep_for(1ms);
             }
         }, THandOver::hoTaken},
        {"closed after the request", [](int c) { ReadLine(c); }, THandOver::hoNoGame},
        {"closed before the request", [](int) {}, THandOver::hoNoGame},
        {"closed half way through the answer", [](int c) { ReadLine(c); SendAll(c, "tak"); }, THandOver::hoNoGame},
        {"another answer", [](int c) { ReadLine(c); SendAll(c, "nope\n"); WaitForEnd(c); }, THandOver::hoNoGame},
        {"a longer answer", [](int c) { ReadLine(c); SendAll(c, "taken, but\n"); WaitForEnd(c); }, THandOver::hoNoGame},
        {"an answer with no line break", [](int c) { ReadLine(c); SendAll(c, "takentaken"); WaitForEnd(c); },
         THandOver::hoNoGame},
    };
    for (const auto& c : cases) {
        const TTempFolder folder;
        const TFakeGame game(folder.PathOf("game.socket"), c.serve);
        EXPECT_EQ(HandOverWithin(folder.PathOf("game.socket"), Request, Patience), c.outcome) << c.what;
    }
}

TEST(LaunchClientTest, NoGameWhereNobodyCanListen)
{
    const TTempFolder folder;
    ListenAt(folder.PathOf("dead.socket"));
    folder.Write("file", "");
    for (const std::string& path : {folder.PathOf("missing.socket"), folder.PathOf("dead.socket"), folder.PathOf("file"),
                                    folder.PathOf(std::string(sizeof(sockaddr_un::sun_path), 's'))}) {
        EXPECT_EQ(HandOverWithin(path, Request, Patience), THandOver::hoNoGame) << path;
    }
}

// A hung game: its socket takes connections and bytes into the system's buffers, but the
// game never reads them, or reads and never answers.
TEST(LaunchClientTest, AGameThatDoesNotAnswerInTimeIsNoAnswer)
{
    const TTempFolder folder;
    const std::string path = folder.PathOf("game.socket");
    {
        const TFileDescriptor hung = ListenAt(path);
        EXPECT_EQ(HandOverWithin(path, Request, ShortWait), THandOver::hoNoAnswer) << "never accepts";
        EXPECT_EQ(HandOverWithin(path, BigRequest, ShortWait), THandOver::hoNoAnswer) << "never reads";
    }
    ::unlink(path.c_str());
    const TFakeGame silent(path, [](int c) { ReadLine(c); WaitForEnd(c); });
    EXPECT_EQ(HandOverWithin(path, Request, ShortWait), THandOver::hoNoAnswer) << "never answers";
}

TEST(LaunchClientTest, ARequestTooBigForOneWriteGoesWhole)
{
    const TTempFolder folder;
    size_t received = 0;
    {
        const TFakeGame game(folder.PathOf("game.socket"), [&received](int c) {
            received = ReadLine(c, 1000).size();
            SendAll(c, LaunchAnswer);
        });
        EXPECT_EQ(HandOverWithin(folder.PathOf("game.socket"), BigRequest, Patience), THandOver::hoTaken);
    }
    EXPECT_EQ(received, EncodeLaunchRequest(BigRequest).size());
}

// The start writes to a connection the game has closed: that must end the hand-over, not
// the start (with SIGPIPE).
TEST(LaunchClientTest, AGameGoneWhileTheRequestIsOnItsWayIsNoGame)
{
    const TTempFolder folder;
    const TFakeGame game(folder.PathOf("game.socket"), [](int c) {
        char some[1000];
        EXPECT_GT(::recv(c, some, sizeof(some), 0), 0);
    });
    EXPECT_EQ(HandOverWithin(folder.PathOf("game.socket"), BigRequest, Patience), THandOver::hoNoGame);
}

namespace {

std::atomic<int> Interruptions{0};

void CountInterruption(int)
{
    Interruptions.fetch_add(1);
}

} // namespace

// Signals that come while the start waits (a terminal resized, a child ended) do not end
// the wait: the game answers only after many of them.
TEST(LaunchClientTest, SignalsDoNotCutTheWaitShort)
{
    struct sigaction handler {};
    handler.sa_handler = CountInterruption; // without SA_RESTART: every wait is cut short
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGUSR2, &handler, &before), 0);
    Interruptions = 0;
    const TTempFolder folder;
    std::atomic<bool> done{false};
    const pthread_t waiting = ::pthread_self();
    std::thread interrupter([&done, waiting] {
        while (!done) {
            ::pthread_kill(waiting, SIGUSR2);
            std::this_thread::sleep_for(1ms);
        }
    });
    {
        const TFakeGame game(folder.PathOf("game.socket"), [](int c) {
            ReadLine(c);
            while (Interruptions < 50) {
                std::this_thread::sleep_for(1ms);
            }
            SendAll(c, LaunchAnswer);
        });
        EXPECT_EQ(HandOverWithin(folder.PathOf("game.socket"), Request, Patience), THandOver::hoTaken);
    }
    done = true;
    interrupter.join();
    ::sigaction(SIGUSR2, &before, nullptr);
}
