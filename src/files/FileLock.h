#pragma once

#include <chrono>
#include <stdexcept>
#include <string>

#include "files/FileDescriptor.h"

// A lock that could not be had: the lock file could not be opened or made, or another holder
// kept the lock longer than the caller would wait. The message names the file and the reason.
class EFileLockError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An advisory lock (flock) that several processes take on one lock file before they touch a
// file they share; it is held for as long as the object lives, and the system lets it go when
// the holder dies, so a crashed process never blocks the others for good.
//
// The lock file is made empty when missing and is otherwise only opened for reading: never
// truncated, written or removed, since a file of that name may belong to someone else. Links,
// folders and anything else that is not a plain file are refused. The handle does not pass to
// programs the process starts, which would otherwise hold the lock beyond its end.
class TFileLock {
public:
    // Waits at most `patience` for the holders before it to let go, then throws
    // EFileLockError; so does a lock file that cannot be opened or made.
    TFileLock(const std::string& fileName, std::chrono::milliseconds patience);
    ~TFileLock();

    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

private:
    TFileDescriptor FHandle;
};
