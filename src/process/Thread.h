#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

#include "base/Types.h"

// A worker thread whose body hands short steps to the main thread and waits for them.
//
// The main thread runs waiting steps from Qt's event loop (each request posts a call to
// the application object) or from CheckSynchronize. WaitFor called on the main thread keeps
// running them itself, so a worker blocked in Synchronize is never waited for by a main
// thread that would have to serve it.
//
// Owners stop a thread with Terminate and WaitFor before deleting it. The destructor also
// ends a running thread, but it no longer runs its steps: they belong to the derived object,
// which is already gone by then. A thread object is never deleted from its own body.
class TThread : public TObject {
public:
    // A thread created running cannot start inside this constructor, because the derived
    // object does not exist yet; it starts when the main thread next serves steps (its event
    // loop, CheckSynchronize, WaitFor) or at Resume, whichever comes first. Create such a
    // thread on the main thread.
    explicit TThread(bool createSuspended);
    ~TThread() override;
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    // Starts a suspended thread; does nothing once it has started.
    void Resume();
    // Sets the stop flag; the body reads it and leaves.
    void Terminate();
    bool Terminated() const { return FTerminated.load(); }
    // Returns when the thread has ended, or at once when it never started. On the main thread
    // it runs the steps workers ask for meanwhile. Throws std::logic_error on the thread itself.
    void WaitFor();
    bool Finished() const;
    // What escaped Execute, if anything; the thread ended there.
    std::exception_ptr FatalException() const;

protected:
    virtual void Execute() = 0;
    // Runs step on the main thread and returns when it has run; an exception thrown by the
    // step is rethrown here. Called on the main thread itself, it just runs the step.
    void Synchronize(std::function<void()> step);

private:
    enum class TRunState { Suspended, StartPending, Running, Finished };

    void StartLocked();
    void Run();
    void JoinWhenFinished(bool serveSteps);

    friend bool CheckSynchronize(int timeoutMs);

    std::atomic<bool> FTerminated{false};
    // The fields below are guarded by the lock shared by all threads and the main thread.
    TRunState FState;
    bool FDestroying = false;
    std::exception_ptr FFatalException;
    std::thread FThread;
};

// On the main thread: starts threads created running, then runs the steps that were waiting
// when it was called. With a timeout it first waits up to that many ms for work to arrive.
// Returns whether a step ran. Elsewhere it does nothing and returns false.
bool CheckSynchronize(int timeoutMs = 0);
