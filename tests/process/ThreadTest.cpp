/*
 * Tests a thread class whose body runs on a worker and asks the main thread to run steps through
 * Synchronize. The main thread serves those steps by calling CheckSynchronize, by WaitFor, or
 * through a Qt event loop. The tests cover the order of steps, exceptions carried back to the
 * worker, exceptions escaping the body, termination before and after Resume, and deleting a thread
 * while a step waits. They also check that a thread created running starts only once the main
 * thread serves it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/QtApp.h"
#include <QEventLoop>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "process/Thread.h"
#include "support/Watchdog.h"

namespace {

// A thread whose body is given by the test; the body gets the thread to call its
// protected members.
class TTestThread : public TThread {
public:
    using TBody = std::function<void(TTestThread&)>;

    // With createSuspended true the body does not start until Resume is called.
    TTestThread(bool createSuspended, TBody body) : TThread(createSuspended), FBody(std::move(body)) {}

    // Ask blocks the worker until the main thread has run the step, so a later Ask can never
    // overtake an earlier one.
    void Ask(std::function<void()> step) { Synchronize(std::move(step)); }

protected:
    // Runs on the worker thread once it is started.
    void Execute() override { FBody(*this); }

private:
    TBody FBody;
};

// Runs the main thread's side by hand until the thread has ended.
void ServeUntilFinished(TThread& thread)
{
    // Each pass runs whatever steps are queued, so a worker blocked in Ask always gets an answer
    // and can reach the end of its body.
    while (!thread.Finished()) {
        CheckSynchronize(10);
    }
}

} // namespace

TEST(ThreadTest, StepsRunOnTheMainThreadInOrder)
{
    TWatchdog watchdog("steps in order");
    const std::thread::id mainId = std::this_thread::get_id();
    std::vector<int> order;
    bool allOnMain = true;
    TTestThread thread(true, [&](TTestThread& self) {
        for (int i = 0; i < 5; ++i) {
            // i is captured by value because the step runs later on the main thread; the loop
            // variable may have moved on by then.
            self.Ask([&, i] {
                order.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == mainId;
            });
        }
    });
    thread.Resume();
    ServeUntilFinished(thread);
    // Finished is already true here, so WaitFor only has to join the thread.
    thread.WaitFor();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(thread.FatalException(), nullptr);
}

TEST(ThreadTest, AnErrorInAStepIsRethrownInTheWorker)
{
    TWatchdog watchdog("error carried back");
    std::string caught;
    int stepsAfter = 0;
    TTestThread thread(true, [&](TTestThread& self) {
        try {
            // The step throws on the main thread; the exception comes back out of Ask in the
            // worker, and the worker can still ask further steps afterwards.
            self.Ask([] { throw std::runtime_error("boom"); });
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
        self.Ask([&] { ++stepsAfter; });
    });
    thread.Resume();
    ServeUntilFinished(thread);
    thread.WaitFor();
    EXPECT_EQ(caught, "boom");
    EXPECT_EQ(stepsAfter, 1);
}

TEST(ThreadTest, AnErrorEscapingTheBodyEndsTheThreadQuietly)
{
    TWatchdog watchdog("error ends thread");
    TTestThread thread(true, [](TTestThread& self) {
        // Nothing catches this in the body, so it is stored as FatalException instead of reaching
        // ServeUntilFinished or WaitFor.
        self.Ask([] { throw std::runtime_error("from the step"); });
    });
    thread.Resume();
    ServeUntilFinished(thread);
    thread.WaitFor();
    ASSERT_NE(thread.FatalException(), nullptr);
    EXPECT_THROW(std::rethrow_exception(thread.FatalException()), std::runtime_error);
}

TEST(ThreadTest, WaitForOnTheMainThreadServesAWorkerBlockedInSynchronize)
{
    TWatchdog watchdog("WaitFor serving");
    std::atomic<bool> asking{false};
    int steps = 0;
    TTestThread thread(true, [&](TTestThread& self) {
        while (!self.Terminated()) {
            asking = true;
            self.Ask([&] { ++steps; });
        }
    });
    thread.Resume();
    while (!asking) {
        std::this_thread::yield();
    }
    // Nobody serves steps now, so the worker sits in its request until WaitFor runs it.
    thread.Terminate();
    // WaitFor runs the one pending step, which makes steps 1. The worker then sees the Terminated
    // flag and leaves its loop.
    thread.WaitFor();
    EXPECT_TRUE(thread.Finished());
    EXPECT_EQ(steps, 1);
}

TEST(ThreadTest, WaitForOnItsOwnThreadIsRefused)
{
    TWatchdog watchdog("WaitFor on itself");
    bool refused = false;
    TTestThread thread(true, [&](TTestThread& self) {
        try {
            // A thread cannot wait for itself, so this throws logic_error instead of blocking for
            // ever.
            self.WaitFor();
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    thread.Resume();
    thread.WaitFor();
    EXPECT_TRUE(refused);
}

TEST(ThreadTest, NeverResumedThreadEndsWithoutRunning)
{
    TWatchdog watchdog("never resumed");
    bool ran = false;
    {
        TTestThread thread(true, [&](TTestThread&) { ran = true; });
        thread.Terminate();
        // The body never started, so Finished stays false after WaitFor. The destructor at the end
        // of the block must not start the body either.
        thread.WaitFor();
        EXPECT_FALSE(thread.Finished());
    }
    EXPECT_FALSE(ran);
}

TEST(ThreadTest, TerminatedBeforeResumeTheBodySeesTheFlagAtOnce)
{
    TWatchdog watchdog("terminated before resume");
    bool flagAtStart = false;
    TTestThread thread(true, [&](TTestThread& self) { flagAtStart = self.Terminated(); });
    // The flag is set before the body starts, so the body's first look already sees it.
    thread.Terminate();
    thread.Resume();
    thread.WaitFor();
    EXPECT_TRUE(flagAtStart);
}

namespace {

// Asks for steps for ever and never looks at the stop flag. Once running it touches only
// locals and the base, since the derived part goes first when it is deleted.
class TAskingForever : public TThread {
public:
    TAskingForever(std::atomic<bool>& asking, std::atomic<int>& steps)
        : TThread(true), FAsking(&asking), FSteps(&steps)
    {
    }

protected:
    void Execute() override
    {
        std::atomic<bool>* asking = FAsking;
        std::atomic<int>* steps = FSteps;
        for (;;) {
            *asking = true;
            // The loop has no exit, so only deleting the thread can end it, by cancelling the step
            // it is waiting on.
            Synchronize([steps] { ++*steps; });
        }
    }

private:
    std::atomic<bool>* FAsking;
    std::atomic<int>* FSteps;
};

} // namespace

TEST(ThreadTest, DeletingARunningThreadCancelsItsWaitingStep)
{
    TWatchdog watchdog("delete while asking");
    std::atomic<bool> asking{false};
    std::atomic<int> steps{0};
    {
        TAskingForever thread(asking, steps);
        thread.Resume();
        while (!asking) {
            std::this_thread::yield();
        }
    }
    // Runs anything left in the queue. A count of 0 shows the destructor cancelled the waiting
    // step instead of leaving it to run later.
    CheckSynchronize();
    EXPECT_EQ(steps, 0);
}

TEST(ThreadTest, QtEventLoopServesSteps)
{
    TWatchdog watchdog("event loop");
    TestApplication();
    QEventLoop loop;
    int steps = 0;
    TTestThread thread(true, [&](TTestThread& self) {
        for (int i = 0; i < 3; ++i) {
            self.Ask([&] { ++steps; });
        }
        // Because Ask blocks, this last step runs only after the three counting steps, so exec
        // returns with steps at 3.
        self.Ask([&] { loop.quit(); });
    });
    thread.Resume();
    loop.exec();
    thread.WaitFor();
    EXPECT_EQ(steps, 3);
}

TEST(ThreadTest, ThreadCreatedRunningStartsWhenTheMainThreadServes)
{
    TWatchdog watchdog("created running");
    struct Case {
        const char* name;
        std::function<void(TThread&)> serve;
    };
    // Each case serves a thread created running in a different way, and the body must not run
    // before that.
    const Case cases[] = {
        {"event loop", [](TThread& t) {
             while (!t.Finished()) {
                 // Waits up to 10 ms for events each pass, then checks Finished again.
                 QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
             }
         }},
        {"WaitFor", [](TThread& t) { t.WaitFor(); }},
        {"Resume", [](TThread& t) {
             t.Resume();
             t.WaitFor();
         }},
    };
    TestApplication();
    for (const Case& c : cases) {
        std::atomic<bool> ran{false};
        // ran is atomic because the worker writes it while the main thread reads it.
        TTestThread thread(false, [&](TTestThread&) { ran = true; });
        EXPECT_FALSE(ran) << c.name;
        c.serve(thread);
        EXPECT_TRUE(ran) << c.name;
    }
}
