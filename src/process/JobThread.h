#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class QObject;

// One thread that runs the jobs handed to it one at a time, in the order given, so that slow
// work (a file flushed to the disk behind a lock) keeps off the main thread. A job may come
// with a follow-up that runs on the main thread once the job is done: from the event loop, or
// from Wait, whichever comes first; follow-ups run in the order of their jobs.
//
// Make and use it on the main thread. The thread starts with the first job; should the system
// refuse a thread, the jobs run at once where they are posted. Jobs must end by themselves:
// the destructor lets the jobs still queued run, waits for them and drops their follow-ups. A
// job that throws ends there, and the next one runs.
class TJobThread {
public:
    TJobThread();
    ~TJobThread();
    TJobThread(const TJobThread&) = delete;
    TJobThread& operator=(const TJobThread&) = delete;

    void Post(std::function<void()> job, std::function<void()> followUp = {});

    // Waits until every job posted so far has run, `limit` at most, then runs the follow-ups of
    // the jobs done. Whether they were all done.
    bool Wait(std::optional<std::chrono::milliseconds> limit = std::nullopt);

private:
    void Run();
    void Finished(std::function<void()> followUp);
    void RunFollowUps();

    std::mutex FLock;
    std::condition_variable FChanged;
    std::deque<std::pair<std::function<void()>, std::function<void()>>> FJobs;
    bool FRunning = false; // a job taken from the queue has not ended yet
    bool FStopping = false;
    std::vector<std::function<void()>> FFollowUps;
    // Lives on the main thread; the event loop calls the follow-ups through it, and drops
    // those still queued when it goes.
    std::unique_ptr<QObject> FContext;
    std::thread FThread;
};
