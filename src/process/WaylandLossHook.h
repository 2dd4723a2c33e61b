#pragma once

#include <chrono>
#include <functional>

#include <QString>
#include <QtGlobal>

// Runs an action when Qt's Wayland platform is about to end the process because its
// connection to the compositor broke (the compositor went away, or threw the game out). Qt
// then calls _exit(), not exit(): no exit handler and no destructor runs, so neither the exit
// hook nor the main window gets to save. Its last act before that is one warning, logged by
// whichever thread found the connection broken, mostly Qt's own Wayland reader thread, which
// calls _exit() as soon as the warning has been logged.
//
// The warning is where the action runs, once and always on the main thread, before the
// warning is passed on: on the main thread at once; from another thread the main thread is
// asked to run it and the logging thread waits for it to finish, for `mainThreadWait` at most
// (twice that when the action started in time), so that a stuck main thread cannot keep the
// process alive; an action not started by then never runs. The action must not throw. One
// hook at a time.
//
// The warning goes to Qt's default logging category. Logging rules may switch that
// category's warnings off, and Qt would then not report the warning at all; so while the hook
// lives, the category's warnings always reach it, and it passes on only those that the rules
// let through.
class TWaylandLossHook {
public:
    // The main thread is normally back in its event loop within milliseconds.
    static constexpr std::chrono::milliseconds DefaultMainThreadWait{5000};

    explicit TWaylandLossHook(std::function<void()> action,
                              std::chrono::milliseconds mainThreadWait = DefaultMainThreadWait);
    ~TWaylandLossHook();
    TWaylandLossHook(const TWaylandLossHook&) = delete;
    TWaylandLossHook& operator=(const TWaylandLossHook&) = delete;

    // Whether Qt says this before it ends the process over a broken Wayland connection.
    static bool IsLossWarning(QtMsgType type, const QString& message);
};
