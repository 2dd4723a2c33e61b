/*
 * Exercises TJobThread: jobs posted with a follow-up run in posting order on one worker thread,
 * and their follow-ups run on the main thread, either from Wait or from the Qt event loop. TLog
 * records each entry together with the thread that noted it, under a mutex, so order and thread
 * can be checked together. PostNoted posts a job that notes its number and a follow-up that notes
 * its negation. TWriterHold keeps the job thread from running jobs until released, which lets a
 * test queue several first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include "process/JobThread.h"
#include "support/QtApp.h"
#include "support/Watchdog.h"
#include "support/WriterHold.h"

namespace {

using namespace std::chrono_literals;

// What ran where, in which order: jobs note their number on the thread they run on,
// follow-ups theirs negated.
struct TLog {
    // Entries and Threads grow together, so index i in one matches index i in the other.
    void Note(int entry)
    {
        std::lock_guard lock(Lock);
        Entries.push_back(entry);
        Threads.push_back(std::this_thread::get_id());
    }
    // A copy taken under the lock, for polling while the worker may still write; tests read
    // Entries directly only once the jobs are done.
    std::vector<int> Snapshot()
    {
        std::lock_guard lock(Lock);
        return Entries;
    }
    std::mutex Lock;
    std::vector<int> Entries;
    std::vector<std::thread::id> Threads;
};

void PostNoted(TJobThread& jobs, TLog& log, int number)
{
    // The log is captured by reference, so it must outlive every job and follow-up posted here.
    jobs.Post([&log, number] { log.Note(number); }, [&log, number] { log.Note(-number); });
}

} // namespace

TEST(JobThreadTest, JobsRunInOrderAsideAndTheirFollowUpsOnTheMainThread)
{
    TWatchdog watchdog("jobs in order");
    TLog log;
    TJobThread jobs;
    {
        // Held, so that every job is queued before the first runs.
        TWriterHold hold(jobs);
        for (int number = 1; number <= 5; ++number) {
            PostNoted(jobs, log, number);
        }
        EXPECT_TRUE(log.Snapshot().empty()) << "posting runs nothing";
    }
    EXPECT_TRUE(jobs.Wait());
    // All five jobs run before any follow-up: 1 to 5, then -1 to -5.
    EXPECT_EQ(log.Entries, (std::vector<int>{1, 2, 3, 4, 5, -1, -2, -3, -4, -5}));
    const std::thread::id main = std::this_thread::get_id();
    for (size_t i = 0; i < log.Entries.size(); ++i) {
        // Negative entries, the follow-ups, must be on the main thread; positive ones must not.
        EXPECT_EQ(log.Threads[i] == main, log.Entries[i] < 0) << log.Entries[i];
    }
    EXPECT_EQ(log.Threads[0], log.Threads[4]) << "one thread for all jobs";
}

TEST(JobThreadTest, TheEventLoopRunsTheFollowUpsWithoutAWait)
{
    TWatchdog watchdog("follow-ups from the event loop");
    TestApplication();
    TLog log;
    TJobThread jobs;
    PostNoted(jobs, log, 1);
    PostNoted(jobs, log, 2);
    // Only the event loop can run the follow-ups here, so the loop spins until all four entries
    // are in.
    while (log.Snapshot().size() < 4) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(log.Entries, (std::vector<int>{1, 2, -1, -2}));
    EXPECT_EQ(log.Threads[2], std::this_thread::get_id());
}

TEST(JobThreadTest, AWaitWithALimitGivesUpOnAJobThatHasNotEnded)
{
    TWatchdog watchdog("a limited wait");
    TLog log;
    TJobThread jobs;
    TWriterHold hold(jobs);
    PostNoted(jobs, log, 1);
    // 20 ms passes while the hold still blocks the job, so the wait reports failure and nothing
    // has run.
    EXPECT_FALSE(jobs.Wait(20ms));
    EXPECT_TRUE(log.Snapshot().empty());
    hold.LetGo();
    EXPECT_TRUE(jobs.Wait(10s));
    EXPECT_EQ(log.Entries, (std::vector<int>{1, -1}));
}

TEST(JobThreadTest, AJobThatThrowsEndsThereAndTheNextRuns)
{
    TWatchdog watchdog("a throwing job");
    TLog log;
    TJobThread jobs;
    bool followedUp = false;
    // The job throws, yet its follow-up still runs and so does the next job.
    jobs.Post([] { throw std::runtime_error("disk gone"); }, [&followedUp] { followedUp = true; });
    PostNoted(jobs, log, 2);
    EXPECT_TRUE(jobs.Wait());
    EXPECT_TRUE(followedUp);
    EXPECT_EQ(log.Entries, (std::vector<int>{2, -2}));
}

// The owner goes away with jobs still queued: they run, since they carry work that must not
// be lost, but nothing calls back into the owner afterwards.
TEST(JobThreadTest, TheEndRunsTheQueuedJobsAndNoFollowUpAfter)
{
    TWatchdog watchdog("the end of a job thread");
    TestApplication();
    TLog log;
    {
        auto jobs = std::make_unique<TJobThread>();
        TWriterHold hold(*jobs);
        PostNoted(*jobs, log, 1);
        PostNoted(*jobs, log, 2);
        // The hold lets go 20 ms later, while reset below waits in the destructor for the queued
        // jobs.
        hold.LetGoAfter(20ms);
        jobs.reset();
    }
    EXPECT_EQ(log.Snapshot(), (std::vector<int>{1, 2}));
    // Any queued follow-up would run here; the log must still hold only the two jobs.
    QCoreApplication::processEvents();
    EXPECT_EQ(log.Snapshot(), (std::vector<int>{1, 2}));
}
