#pragma once

#include <functional>

// Runs an action if the process ends through exit() while the hook lives. Qt's X11 platform
// ends the process that way when the connection to the server breaks (the server went
// away, or a client killed our connection), so no destructor of the main window runs; this
// is how the options are written all the same. The action runs once, on the thread that
// called exit(), and must not throw. One hook at a time; the newest replaces the older.
class TExitHook {
public:
    explicit TExitHook(std::function<void()> action);
    ~TExitHook();
    TExitHook(const TExitHook&) = delete;
    TExitHook& operator=(const TExitHook&) = delete;

    // What a hook does at exit, callable without exiting (the hook then stays quiet).
    static void RunNow();
};
