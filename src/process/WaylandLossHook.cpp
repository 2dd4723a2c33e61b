#include "process/WaylandLossHook.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QThread>

namespace {

enum TRunState { rsWaiting, rsRunning, rsDone, rsAbandoned };

std::mutex Lock;
std::condition_variable Changed;
std::function<void()> Action;
TRunState State = rsWaiting;
std::chrono::milliseconds MainThreadWait = TWaylandLossHook::DefaultMainThreadWait;

std::atomic<QtMessageHandler> PreviousHandler{nullptr};
QLoggingCategory::CategoryFilter PreviousFilter = nullptr;
// Whether the logging rules let the default category's warnings through.
std::atomic<bool> DefaultWarningsShown{true};

bool OnMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

bool IsDefaultCategory(const char* name)
{
    return name == nullptr || std::strcmp(name, "default") == 0;
}

// On the main thread only: the action reads and writes what the main thread owns.
void RunActionHere()
{
    std::function<void()> action;
    {
        std::lock_guard guard(Lock);
        if (State != rsWaiting) {
            return;
        }
        State = rsRunning;
        action.swap(Action);
    }
    if (action) {
        try {
            action();
        } catch (...) {
            // Qt ends the process next; there is nobody left to tell.
        }
    }
    std::lock_guard guard(Lock);
    State = rsDone;
    Changed.notify_all();
}

// Another thread saw the warning, and Qt ends the process as soon as it returns: the main
// thread runs the action meanwhile, and this one waits for it, within reason.
void RunActionOnMainThread()
{
    std::unique_lock guard(Lock);
    if (State == rsWaiting) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), RunActionHere, Qt::QueuedConnection);
    }
    const auto settled = [] { return State == rsDone || State == rsAbandoned; };
    if (!Changed.wait_for(guard, MainThreadWait, settled) && State == rsWaiting) {
        // Not started: it must not start while the process goes down around it.
        State = rsAbandoned;
    }
    // Started: a write half done would be worse than one a moment late.
    Changed.wait_for(guard, MainThreadWait, settled);
}

void HandleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (TWaylandLossHook::IsLossWarning(type, message)) {
        if (OnMainThread()) {
            RunActionHere();
        } else if (QCoreApplication::instance() != nullptr) {
            RunActionOnMainThread();
        }
    }
    const bool silenced = type == QtWarningMsg && IsDefaultCategory(context.category) && !DefaultWarningsShown;
    const QtMessageHandler previous = PreviousHandler.load();
    if (!silenced && previous != nullptr) {
        previous(type, context, message);
    }
}

// Runs under Qt's logging lock: it must log nothing.
void FilterCategory(QLoggingCategory* category)
{
    if (PreviousFilter != nullptr) {
        PreviousFilter(category);
    }
    if (IsDefaultCategory(category->categoryName())) {
        DefaultWarningsShown = category->isWarningEnabled();
        category->setEnabled(QtWarningMsg, true);
    }
}

} // namespace

TWaylandLossHook::TWaylandLossHook(std::function<void()> action, std::chrono::milliseconds mainThreadWait)
{
    {
        std::lock_guard guard(Lock);
        Action = std::move(action);
        State = rsWaiting;
        MainThreadWait = mainThreadWait;
    }
    // The handler first: once the filter lets the warnings through, it must be there to hold
    // back those the rules switch off.
    PreviousHandler = qInstallMessageHandler(HandleMessage);
    // Installing nothing puts Qt's own filter back and says which one was there.
    PreviousFilter = QLoggingCategory::installFilter(nullptr);
    QLoggingCategory::installFilter(FilterCategory);
}

TWaylandLossHook::~TWaylandLossHook()
{
    QLoggingCategory::installFilter(PreviousFilter);
    PreviousFilter = nullptr;
    qInstallMessageHandler(PreviousHandler.load());
    DefaultWarningsShown = true;
    std::lock_guard guard(Lock);
    Action = nullptr;
}

bool TWaylandLossHook::IsLossWarning(QtMsgType type, const QString& message)
{
    return type == QtWarningMsg &&
           (message.startsWith(QLatin1String("The Wayland connection broke")) ||
            message.startsWith(QLatin1String("The Wayland connection experienced a fatal error")));
}
