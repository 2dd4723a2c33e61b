#include "process/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <stdexcept>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "texts/StartupTexts.h"

const int TTerminationSignals::Signals[3] = {SIGTERM, SIGINT, SIGHUP};

namespace {

// Written by the handler only; the pipe's write end of the living instance, or -1.
volatile sig_atomic_t WriteEnd = -1;

// Whether an orderly end is under way. Set from a handler on any thread, and by the main
// thread when the event loop ends; the exchange lets only one of two handlers running at
// once through.
std::atomic<bool> Ending = false;
static_assert(std::atomic<bool>::is_always_lock_free, "the handler needs a lock-free flag");

std::array<struct sigaction, 3> Previous{};
std::array<bool, 3> Installed{};

extern "C" void OnTerminationSignal(int signal)
{
    if (Ending.exchange(true)) {
        return;
    }
    const int savedErrno = errno;
    const int fd = WriteEnd;
    if (fd >= 0) {
        const unsigned char number = static_cast<unsigned char>(signal);
        // A full pipe already holds a request to end; losing this one loses nothing.
        [[maybe_unused]] const ssize_t written = write(fd, &number, 1);
    }
    errno = savedErrno;
}

bool IgnoredAtStart(int signal)
{
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

TTerminationSignals::TTerminationSignals(std::function<void(int signal)> onSignal) : FOnSignal(std::move(onSignal))
{
    if (pipe2(FPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error(NoSignalPipeText());
    }
    FNotifier = std::make_unique<QSocketNotifier>(FPipe[0], QSocketNotifier::Read);
    QObject::connect(FNotifier.get(), &QSocketNotifier::activated, FNotifier.get(), [this] { Drain(); });
    // However the window closed, the save follows the loop's end; a signal then must wait too.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, FNotifier.get(), [] { Ending = true; });
    }
    Ending = false;
    WriteEnd = FPipe[1];
    for (size_t i = 0; i < std::size(Signals); ++i) {
        if (IgnoredAtStart(Signals[i])) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        Installed[i] = sigaction(Signals[i], &action, &Previous[i]) == 0;
    }
}

TTerminationSignals::~TTerminationSignals()
{
    WriteEnd = -1;
    const bool ending = Ending;
    for (size_t i = 0; i < std::size(Signals); ++i) {
        if (Installed[i] && !ending) {
            sigaction(Signals[i], &Previous[i], nullptr);
        }
        Installed[i] = false;
    }
    FNotifier.reset();
    close(FPipe[0]);
    close(FPipe[1]);
}

void TTerminationSignals::Drain()
{
    unsigned char number = 0;
    while (read(FPipe[0], &number, 1) == 1) {
        if (FOnSignal) {
            FOnSignal(number);
        }
    }
}
