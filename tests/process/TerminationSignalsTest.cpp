#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "audio/SoundOutput.h"
#include "process/TerminationSignals.h"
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
    }
}

// Every termination signal at its default, put back afterwards; a test that breaks the rule
// below ends the test program, which counts as a failure.
class TerminationSignalsEndTest : public ::testing::Test {
protected:
    TerminationSignalsEndTest()
    {
        for (int signal : TTerminationSignals::Signals) {
            std::signal(signal, SIG_DFL);
        }
    }

    TSavedDisposition FTerm{SIGTERM};
    TSavedDisposition FInt{SIGINT};
    TSavedDisposition FHup{SIGHUP};
};

TEST_F(TerminationSignalsEndTest, FurtherSignalsWaitForTheEndTheFirstBegan)
{
    struct Case {
        const char* what;
        int first;
        int second;
        bool servedBetween; // the first one's call has been made when the second comes
    } cases[] = {
        {"SIGTERM twice", SIGTERM, SIGTERM, false},
        {"SIGINT twice", SIGINT, SIGINT, false},
        {"SIGHUP twice", SIGHUP, SIGHUP, false},
        {"SIGINT, then SIGTERM", SIGINT, SIGTERM, false},
        {"SIGTERM, then SIGHUP", SIGTERM, SIGHUP, false},
        {"SIGHUP, then SIGINT", SIGHUP, SIGINT, false},
        {"SIGINT twice, the window already closing", SIGINT, SIGINT, true},
        {"SIGTERM, then SIGINT, the window already closing", SIGTERM, SIGINT, true},
    };
    for (const Case& c : cases) {
        std::vector<int> received;
        {
            TTerminationSignals watch([&received](int number) { received.push_back(number); });
            ASSERT_EQ(raise(c.first), 0);
            if (c.servedBetween) {
                EXPECT_TRUE(ServeUntil([&] { return !received.empty(); })) << c.what;
            }
            ASSERT_EQ(raise(c.second), 0);
            EXPECT_TRUE(ServeUntil([&] { return !received.empty(); })) << c.what;
            QCoreApplication::processEvents();
            EXPECT_EQ(received, std::vector<int>{c.first}) << c.what << ": one call, for the first";
        }
        // The window saves in its destructor, after the instance has gone.
        for (int signal : TTerminationSignals::Signals) {
            ASSERT_NE(HandlerOf(signal), SIG_DFL) << c.what << ": " << signal << " would end the game unsaved";
        }
        ASSERT_EQ(raise(c.second), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(received, std::vector<int>{c.first}) << c.what;
    }
}

TEST_F(TerminationSignalsEndTest, TheLoopEndingBeginsTheEndToo)
{
    // Exit, or the close button: no signal began it, but the save still lies ahead.
    std::vector<int> received;
    {
        TTerminationSignals watch([&received](int number) { received.push_back(number); });
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();
        ASSERT_EQ(raise(SIGTERM), 0);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(raise(SIGINT), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.empty()) << "a window already on its way out is not closed again";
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
    // The audio system comes up on the output's own thread: looked at once it is up.
    ASSERT_TRUE(WaitUntilSoundOutputSettled());
    EXPECT_EQ(HandlerOf(SIGINT), SIG_DFL);
    EXPECT_EQ(HandlerOf(SIGTERM), SIG_DFL);
    ShutdownSoundOutput();
}
