#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a call on the main thread, so that a logout, a kill
// or Ctrl+C ends the game the way its Exit command does. The handler only writes the
// signal's number into a pipe; the call comes from the event loop, where anything may run.
// A signal that was ignored when the program started (nohup, say) stays ignored. Each
// signal is caught once: the same signal again, while the first is still being handled,
// has its default effect, so a game that hangs on its way out can still be ended.
// One instance at a time; it puts the former handlers back when it goes.
class TTerminationSignals {
public:
    explicit TTerminationSignals(std::function<void(int signal)> onSignal);
    ~TTerminationSignals();
    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

    // The signals this catches.
    static const int Signals[3];

private:
    void Drain();

    std::function<void(int)> FOnSignal;
    int FPipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> FNotifier;
};
