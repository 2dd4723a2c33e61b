#include "process/JobThread.h"

#include <system_error>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

TJobThread::TJobThread() : FContext(std::make_unique<QObject>()) {}

TJobThread::~TJobThread()
{
    {
        std::lock_guard lock(FLock);
        FStopping = true;
    }
    FChanged.notify_all();
    if (FThread.joinable()) {
        FThread.join();
    }
}

void TJobThread::Post(std::function<void()> job, std::function<void()> followUp)
{
    {
        std::lock_guard lock(FLock);
        if (!FThread.joinable()) {
            try {
                FThread = std::thread(&TJobThread::Run, this);
            } catch (const std::system_error&) {
                // No thread to be had: the work is still done, only not aside.
            }
        }
        if (FThread.joinable()) {
            FJobs.emplace_back(std::move(job), std::move(followUp));
            FChanged.notify_all();
            return;
        }
    }
    try {
        job();
    } catch (...) {
        // As on the thread: the job ends there.
    }
    Finished(std::move(followUp));
}

bool TJobThread::Wait(std::optional<std::chrono::milliseconds> limit)
{
    bool done = true;
    {
        std::unique_lock lock(FLock);
        const auto idle = [this] { return FJobs.empty() && !FRunning; };
        if (limit) {
            done = FChanged.wait_for(lock, *limit, idle);
        } else {
            FChanged.wait(lock, idle);
        }
    }
    RunFollowUps();
    return done;
}

void TJobThread::Run()
{
    std::unique_lock lock(FLock);
    for (;;) {
        FChanged.wait(lock, [this] { return FStopping || !FJobs.empty(); });
        if (FJobs.empty()) {
            return;
        }
        auto [job, followUp] = std::move(FJobs.front());
        FJobs.pop_front();
        FRunning = true;
        lock.unlock();
        try {
            job();
        } catch (...) {
            // Nobody on this thread to tell; the job's owner learns from its follow-up.
        }
        Finished(std::move(followUp));
        lock.lock();
        FRunning = false;
        FChanged.notify_all();
    }
}

// The follow-up is queued before the job counts as done, so that whoever waits for the job
// finds it.
void TJobThread::Finished(std::function<void()> followUp)
{
    if (!followUp) {
        return;
    }
    {
        std::lock_guard lock(FLock);
        FFollowUps.push_back(std::move(followUp));
    }
    if (QCoreApplication::instance() != nullptr) {
        QMetaObject::invokeMethod(FContext.get(), [this] { RunFollowUps(); }, Qt::QueuedConnection);
    }
}

void TJobThread::RunFollowUps()
{
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(FLock);
        due.swap(FFollowUps);
    }
    for (const std::function<void()>& followUp : due) {
        followUp();
    }
}
