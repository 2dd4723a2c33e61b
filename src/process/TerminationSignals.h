#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a call on the main thread, so that a logout, a kill
// or Ctrl+C ends the game the way its Exit command does. The handler only writes the
// signal's number into a pipe; the call comes from the event loop, where anything may run.
// A signal that was ignored when the program started (nohup, say) stays ignored.
//
// Only the first signal makes the call. Once an orderly end is under way (begun by that
// signal, or by the application's event loop ending whatever the cause), further SIGTERM,
// SIGINT and SIGHUP wait for it: they are swallowed, so that a double Ctrl+C or a
// supervisor that repeats its SIGTERM cannot kill the game before it has saved its
// options. That goes on after the instance has gone, because the main window saves in its
// destructor, later; the process is on its way out by then. A game that truly hangs on its
// way out is ended by SIGKILL, or by SIGQUIT (Ctrl+\ at a terminal), neither of which the
// game catches.
//
// One instance at a time. When it goes with no end under way, the former handlers come
// back.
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
