#include "files/FileLock.h"
#include "texts/FileTexts.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

namespace {

using namespace std::chrono_literals;

EFileLockError Failure(const std::string& fileName, const std::string& reason)
{
    return EFileLockError(fileName + ": " + reason);
}

std::string SystemReason(int error)
{
    // O_NOFOLLOW reports a link as a loop of links, which would puzzle a reader.
    return error == ELOOP ? LinkNotAPlainFileText() : std::error_code(error, std::generic_category()).message();
}

// Read-only, so that a lock file that is not ours is never changed. Without O_NONBLOCK a FIFO of
// that name would hold the open until some writer came.
TFileDescriptor OpenLockFile(const std::string& fileName)
{
    int handle = -1;
    do {
        handle = ::open(fileName.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0) {
        throw Failure(fileName, SystemReason(errno));
    }
    TFileDescriptor file(handle);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw Failure(fileName, NotAPlainFileText());
    }
    return file;
}

// False while someone else holds the lock.
bool TryLock(int handle, const std::string& fileName)
{
    for (;;) {
        if (::flock(handle, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if (errno == EWOULDBLOCK) {
            return false;
        }
        if (errno != EINTR) {
            throw Failure(fileName, SystemReason(errno));
        }
    }
}

// Polled rather than a blocking flock, so that the wait has an end without a signal to break it.
void WaitForLock(int handle, const std::string& fileName, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::chrono::steady_clock::duration pause = 1ms;
    while (!TryLock(handle, fileName)) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            throw Failure(fileName, StillLockedText(patience.count()));
        }
        std::this_thread::sleep_for(std::min(pause, deadline - now));
        pause = std::min<std::chrono::steady_clock::duration>(pause * 2, 50ms);
    }
}

} // namespace

TFileLock::TFileLock(const std::string& fileName, std::chrono::milliseconds patience)
    : FHandle(OpenLockFile(fileName))
{
    WaitForLock(FHandle.Get(), fileName, patience);
}

TFileLock::~TFileLock()
{
    // Unlocked before closing: a child forked meanwhile shares the handle, and closing alone
    // would leave the lock with it.
    ::flock(FHandle.Get(), LOCK_UN);
}
