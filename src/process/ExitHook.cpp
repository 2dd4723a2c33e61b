#include "process/ExitHook.h"

#include <cstdlib>
#include <mutex>

namespace {

std::mutex Lock;
// Never freed: it must outlive every static destructor, since exit() may run after them.
std::function<void()>* const Action = new std::function<void()>;

void RunAtExit()
{
    TExitHook::RunNow();
}

} // namespace

TExitHook::TExitHook(std::function<void()> action)
{
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(RunAtExit); });
    std::lock_guard guard(Lock);
    *Action = std::move(action);
}

TExitHook::~TExitHook()
{
    std::lock_guard guard(Lock);
    *Action = nullptr;
}

void TExitHook::RunNow()
{
    std::function<void()> action;
    {
        std::lock_guard guard(Lock);
        action.swap(*Action);
    }
    if (action) {
        try {
            action();
        } catch (...) {
            // The process is ending; there is nobody left to tell.
        }
    }
}
