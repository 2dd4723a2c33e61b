/*
 * Tests TGameTimer, a worker thread that asks the main thread to run each step; CheckSynchronize
 * serves such a request. The step reads the clock and fires once the reading is at least the
 * interval past the global LastTickTime, using unsigned wrap-around subtraction. When it fires, it
 * stores the reading in LastTickTime before calling the handler. Scripted clocks are installed
 * through TClockOverride, and each threaded test holds a TWatchdog. LastTickTime is process-wide,
 * so the fixture zeroes it around every test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/QtApp.h"
#include <QEventLoop>

#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "base/Clock.h"
#include "game/GameTimer.h"
#include "support/ScriptedClock.h"
#include "support/Watchdog.h"

namespace {

// Handler target that counts calls and records the sender and the LastTickTime seen during each
// call. FThen runs last, so a test can throw from it or stop an event loop after a given call.
class TTickCounter : public TObject {
public:
    void Tick(TObject* sender)
    {
        ++FCount;
        FSender = sender;
        FTimes.push_back(LastTickTime);
        if (FThen) {
            FThen();
        }
    }

    int FCount = 0;
    TObject* FSender = nullptr;
    std::vector<uint32_t> FTimes;
    std::function<void()> FThen;
};

// A scripted clock that also notes whether anyone but the main thread read it.
class TMainThreadClock : public TScriptedClock {
public:
    using TScriptedClock::TScriptedClock;
    // Notes any read made off the thread that built the clock, which is the main thread here.
    uint32_t Now() override
    {
        FReadElsewhere = FReadElsewhere || std::this_thread::get_id() != FMain;
        return TScriptedClock::Now();
    }
    bool FReadElsewhere = false;

private:
    std::thread::id FMain = std::this_thread::get_id();
};

class GameTimerTest : public ::testing::Test {
protected:
    void SetUp() override { LastTickTime = 0; }
    void TearDown() override { LastTickTime = 0; }

    // The worker blocks until its step is served, so this keeps serving steps until the thread
    // ends.
    void ServeUntilFinished(TThread& thread)
    {
        while (!thread.Finished()) {
            CheckSynchronize(10);
        }
    }

    TTickCounter FCounter;
};

} // namespace

// An interval of zero or less fires even on an equal reading. A positive one needs now - last >=
// interval in unsigned arithmetic. From 4294967290, 44 is 6 + 44 = 50 ticks later and fires, while
// 43 gives 49 and does not. An empty handler still advances LastTickTime.
TEST_F(GameTimerTest, SyncTickFiresWhenTheIntervalHasPassed)
{
    struct Case {
        const char* name;
        int interval;
        uint32_t last;
        uint32_t now;
        bool withHandler;
        bool fires;
    };
    const Case cases[] = {
        {"interval 0 fires on an equal reading", 0, 500, 500, true, true},
        {"negative interval fires on an equal reading", -5, 500, 500, true, true},
        {"equal reading does not fire", 50, 500, 500, true, false},
        {"one short does not fire", 50, 500, 549, true, false},
        {"exactly the interval fires", 50, 500, 550, true, true},
        {"across the wrap", 50, 4294967290u, 44, true, true},
        {"across the wrap, one short", 50, 4294967290u, 43, true, false},
        {"empty handler still moves the time", 50, 500, 600, false, true},
    };
    for (const Case& c : cases) {
        TTickCounter counter;
        TGameTimer timer(true, c.interval,
                         c.withHandler ? TNotifyEvent(&counter, &TTickCounter::Tick) : TNotifyEvent());
        TScriptedClock clock(c.now);
        TClockOverride useClock(clock);
        LastTickTime = c.last;
        timer.SyncTick();
        EXPECT_EQ(LastTickTime, c.fires ? c.now : c.last) << c.name;
        EXPECT_EQ(counter.FCount, c.fires && c.withHandler ? 1 : 0) << c.name;
        if (counter.FCount > 0) {
            EXPECT_EQ(counter.FSender, &timer) << c.name;
            EXPECT_EQ(counter.FTimes.front(), c.now) << c.name << ": time moved before the handler";
        }
    }
}

// At the first step the reading is 1000 and nothing fires. The clock then moves to 1060, 60 past
// the last tick, so the next served step fires and stores 1060. Every read must have been made on
// the main thread.
TEST_F(GameTimerTest, ClockIsReadOnTheMainThreadWhenTheStepRuns)
{
    TWatchdog watchdog("clock read on main");
    TMainThreadClock clock(1000);
    TClockOverride useClock(clock);
    LastTickTime = 1000;
    TGameTimer timer(true, 50, TNotifyEvent(&FCounter, &TTickCounter::Tick));
    timer.Resume();

    ASSERT_TRUE(CheckSynchronize(5000));
    EXPECT_EQ(FCounter.FCount, 0);
    // Let the worker ask again before the clock moves on: the reading that counts is the one
    // at the time the main thread gets to the step.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    clock.Set(1060);
    ASSERT_TRUE(CheckSynchronize(5000));
    EXPECT_EQ(FCounter.FCount, 1);
    EXPECT_EQ(LastTickTime, 1060u);

    timer.Terminate();
    timer.WaitFor();
    EXPECT_FALSE(clock.FReadElsewhere);
    EXPECT_GE(clock.Reads(), 2);
}

// Terminating before Resume means the worker never queues a step. The clock is never read and
// LastTickTime stays 0.
TEST_F(GameTimerTest, TerminatedBeforeResumeRunsNoStep)
{
    TWatchdog watchdog("terminate before resume");
    TScriptedClock clock(5000);
    TClockOverride useClock(clock);
    TGameTimer timer(true, 0, TNotifyEvent(&FCounter, &TTickCounter::Tick));
    timer.Terminate();
    timer.Resume();
    timer.WaitFor();
    EXPECT_FALSE(CheckSynchronize());
    EXPECT_EQ(FCounter.FCount, 0);
    EXPECT_EQ(clock.Reads(), 0);
    EXPECT_EQ(LastTickTime, 0u);
}

// No step is served, so the worker sits in its first request. Terminate followed by WaitFor must
// still end it without a fatal exception.
TEST_F(GameTimerTest, OwnersStopSequenceEndsAWorkerWaitingForItsStep)
{
    TWatchdog watchdog("terminate and wait");
    TGameTimer timer(true, 50, TNotifyEvent(&FCounter, &TTickCounter::Tick));
    timer.Resume();
    // Nobody serves steps meanwhile, so the worker is stuck in its first request.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    timer.Terminate();
    timer.WaitFor();
    EXPECT_TRUE(timer.Finished());
    EXPECT_EQ(timer.FatalException(), nullptr);
}

// The handler's exception ends the worker and is kept as FatalException, which rethrows as the
// same type. No further step is queued after it.
TEST_F(GameTimerTest, AnErrorInTheHandlerEndsTheTimer)
{
    TWatchdog watchdog("handler error");
    FCounter.FThen = [] { throw std::runtime_error("tick failed"); };
    TGameTimer timer(true, 0, TNotifyEvent(&FCounter, &TTickCounter::Tick));
    timer.Resume();
    ServeUntilFinished(timer);
    EXPECT_EQ(FCounter.FCount, 1);
    ASSERT_NE(timer.FatalException(), nullptr);
    EXPECT_THROW(std::rethrow_exception(timer.FatalException()), std::runtime_error);
    EXPECT_FALSE(CheckSynchronize(50)) << "nothing restarts the timer";
    timer.WaitFor();
}

// Steps are served by the Qt event loop here instead of by CheckSynchronize. Consecutive recorded
// tick times must differ by at least the 50 interval.
TEST_F(GameTimerTest, TicksFromTheEventLoopAtLeastAnIntervalApart)
{
    TWatchdog watchdog("event loop ticks");
    TestApplication();
    QEventLoop loop;
    FCounter.FThen = [this, &loop] {
        if (FCounter.FCount == 4) {
            loop.quit();
        }
    };
    TGameTimer timer(true, 50, TNotifyEvent(&FCounter, &TTickCounter::Tick));
    timer.Resume();
    loop.exec();
    timer.Terminate();
    timer.WaitFor();
    ASSERT_EQ(FCounter.FTimes.size(), 4u);
    for (size_t i = 1; i < FCounter.FTimes.size(); ++i) {
        EXPECT_GE(FCounter.FTimes[i] - FCounter.FTimes[i - 1], 50u);
    }
}
