#include "process/Thread.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

// One step handed over by a worker. It lives on the worker's stack: the worker waits until
// it is done or cancelled, so the main thread may use it until it says so.
struct TStepRequest {
    const TThread* owner;
    std::function<void()> step;
    std::exception_ptr error;
    bool done = false;
    bool cancelled = false;
};

// Thrown into a worker whose thread object is being destroyed, to unwind its body.
struct TThreadCancelled {};

// One lock for every thread's run state and the queue of waiting steps, so that the main
// thread can wait for "a step arrived or the thread ended" on one condition.
struct TSyncState {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<TStepRequest*> pending;
    std::vector<TThread*> startPending;
};

TSyncState& Sync()
{
    // Never destroyed: a worker may still touch it while static objects go away at exit.
    static TSyncState* state = new TSyncState;
    return *state;
}

// Static initialisation runs on the thread that enters main.
const std::thread::id MainThreadId = std::this_thread::get_id();

bool OnMainThread()
{
    return std::this_thread::get_id() == MainThreadId;
}

void WakeMainThread()
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, [] { CheckSynchronize(); }, Qt::QueuedConnection);
    }
}

void RunStep(TStepRequest& request, std::unique_lock<std::mutex>& lock)
{
    lock.unlock();
    std::exception_ptr error;
    try {
        request.step();
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    request.error = error;
    request.done = true;
    // Woken with the lock still held, the worker would only block on it again.
    lock.unlock();
    Sync().changed.notify_all();
    lock.lock();
}

} // namespace

TThread::TThread(bool createSuspended)
    : FState(createSuspended ? TRunState::Suspended : TRunState::StartPending)
{
    if (!createSuspended) {
        {
            std::lock_guard lock(Sync().lock);
            Sync().startPending.push_back(this);
        }
        WakeMainThread();
    }
}

TThread::~TThread()
{
    Terminate();
    TSyncState& sync = Sync();
    {
        std::lock_guard lock(sync.lock);
        FDestroying = true;
        std::erase(sync.startPending, this);
        std::erase_if(sync.pending, [this](TStepRequest* request) {
            if (request->owner != this) {
                return false;
            }
            request->cancelled = true;
            return true;
        });
        sync.changed.notify_all();
    }
    JoinWhenFinished(false);
}

void TThread::Resume()
{
    std::lock_guard lock(Sync().lock);
    if (FState == TRunState::Suspended || FState == TRunState::StartPending) {
        StartLocked();
    }
}

void TThread::Terminate()
{
    FTerminated.store(true);
}

void TThread::WaitFor()
{
    {
        std::lock_guard lock(Sync().lock);
        if (FThread.joinable() && FThread.get_id() == std::this_thread::get_id()) {
            throw std::logic_error("a thread cannot wait for its own end");
        }
        if (FState == TRunState::StartPending) {
            StartLocked();
        }
    }
    JoinWhenFinished(OnMainThread());
}

bool TThread::Finished() const
{
    std::lock_guard lock(Sync().lock);
    return FState == TRunState::Finished;
}

std::exception_ptr TThread::FatalException() const
{
    std::lock_guard lock(Sync().lock);
    return FFatalException;
}

void TThread::Synchronize(std::function<void()> step)
{
    if (OnMainThread()) {
        step();
        return;
    }
    TSyncState& sync = Sync();
    TStepRequest request{this, std::move(step), nullptr, false, false};
    {
        std::lock_guard lock(sync.lock);
        if (FDestroying) {
            throw TThreadCancelled{};
        }
        sync.pending.push_back(&request);
    }
    sync.changed.notify_all();
    WakeMainThread();
    {
        std::unique_lock lock(sync.lock);
        sync.changed.wait(lock, [&request] { return request.done || request.cancelled; });
    }
    if (request.cancelled) {
        throw TThreadCancelled{};
    }
    if (request.error) {
        std::rethrow_exception(request.error);
    }
}

void TThread::StartLocked()
{
    std::erase(Sync().startPending, this);
    FState = TRunState::Running;
    FThread = std::thread(&TThread::Run, this);
}

void TThread::Run()
{
    std::exception_ptr fatal;
    try {
        Execute();
    } catch (const TThreadCancelled&) {
        // The object is going away; ending is all that is left to do.
    } catch (...) {
        fatal = std::current_exception();
    }
    std::lock_guard lock(Sync().lock);
    FFatalException = fatal;
    FState = TRunState::Finished;
    Sync().changed.notify_all();
}

void TThread::JoinWhenFinished(bool serveSteps)
{
    TSyncState& sync = Sync();
    std::thread worker;
    {
        std::unique_lock lock(sync.lock);
        while (FState == TRunState::Running) {
            if (serveSteps && !sync.pending.empty()) {
                lock.unlock();
                CheckSynchronize();
                lock.lock();
                continue;
            }
            sync.changed.wait(lock);
        }
        worker = std::move(FThread);
    }
    if (worker.joinable()) {
        worker.join();
    }
}

bool CheckSynchronize(int timeoutMs)
{
    if (!OnMainThread()) {
        return false;
    }
    TSyncState& sync = Sync();
    std::unique_lock lock(sync.lock);
    if (timeoutMs > 0) {
        sync.changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&sync] {
            return !sync.pending.empty() || !sync.startPending.empty();
        });
    }
    while (!sync.startPending.empty()) {
        sync.startPending.front()->StartLocked();
    }
    // Only the steps already waiting: a worker that asks again at once must not keep the
    // main thread away from its other work.
    size_t waiting = sync.pending.size();
    bool ran = false;
    while (waiting > 0 && !sync.pending.empty()) {
        TStepRequest* request = sync.pending.front();
        sync.pending.pop_front();
        --waiting;
        RunStep(*request, lock);
        ran = true;
    }
    return ran;
}
