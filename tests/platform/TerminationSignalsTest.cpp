#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/SoundOutput.h"
#include "platform/TerminationSignals.h"
#include "support/WaveBuilder.h"

namespace {

void (*HandlerOf(int signal))(int)
{
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

// Serves the event loop until `done` holds or five seconds have gone.
template <class Predicate>
bool ServeUntil(Predicate done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

// Puts a signal's disposition back as it was, whatever the test did to it.
class TSavedDisposition {
public:
    explicit TSavedDisposition(int signal) : FSignal(signal) { sigaction(signal, nullptr, &FSaved); }
    ~TSavedDisposition() { sigaction(FSignal, &FSaved, nullptr); }

private:
    int FSignal;
    struct sigaction FSaved {};
};

extern "C" void Elsewhere(int /*signal*/) {}

} // namespace

TEST(TerminationSignalsTest, EachSignalArrivesFromTheEventLoop)
{
    for (int signal : TTerminationSignals::Signals) {
        TSavedDisposition saved(signal);
        std::signal(signal, SIG_DFL); // as the game usually finds it, however ctest was started
        std::vector<int> received;
        TTerminationSignals watch([&received](int number) { received.push_back(number); });
        ASSERT_EQ(raise(signal), 0);
        EXPECT_TRUE(received.empty()) << signal << ": handled inside the signal handler";
        EXPECT_TRUE(ServeUntil([&] { return !received.empty(); })) << signal;
        EXPECT_EQ(received, std::vector<int>{signal});
        // Caught once: the same signal again would end a game stuck on its way out.
        EXPECT_EQ(HandlerOf(signal), SIG_DFL) << signal;
    }
}

TEST(TerminationSignalsTest, AnIgnoredSignalStaysIgnoredAndFormerHandlersComeBack)
{
    TSavedDisposition savedHup(SIGHUP);
    TSavedDisposition savedTerm(SIGTERM);
    std::signal(SIGHUP, SIG_IGN);
    std::signal(SIGTERM, Elsewhere);
    {
        std::vector<int> received;
        TTerminationSignals watch([&received](int number) { received.push_back(number); });
        EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
        EXPECT_NE(HandlerOf(SIGTERM), Elsewhere);
        ASSERT_EQ(raise(SIGHUP), 0); // would end the test program if it were caught or default
        QCoreApplication::processEvents();
        EXPECT_TRUE(received.empty());
    }
    EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
    EXPECT_EQ(HandlerOf(SIGTERM), Elsewhere);
}

TEST(TerminationSignalsTest, PlayingASoundLeavesTheSignalsToTheGame)
{
    // The audio system is opened afresh, as by the game's first sound.
    ShutdownSoundOutput();
    TSavedDisposition savedInt(SIGINT);
    TSavedDisposition savedTerm(SIGTERM);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    const std::vector<uint8_t> wave = ConstantWave(1000, 441);
    PlayPreparedWave(PrepareWave(wave.data(), wave.size()));
    EXPECT_EQ(HandlerOf(SIGINT), SIG_DFL);
    EXPECT_EQ(HandlerOf(SIGTERM), SIG_DFL);
    ShutdownSoundOutput();
}
