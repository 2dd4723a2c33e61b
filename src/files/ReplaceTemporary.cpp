#include "files/ReplaceTemporary.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <random>
#include <vector>

#include "files/FileError.h"
#include "files/ReplaceStages.h"
#include "texts/FileTexts.h"

namespace {

constexpr std::string_view Marker = ".quillory-save.";
constexpr size_t SuffixLength = 8;
constexpr size_t MaxNameLength = 255;
constexpr size_t MaxStemLength = MaxNameLength - 1 - Marker.size() - SuffixLength;
// Tries before giving up: each needs a name collision or a clean-up striking in the moment
// between creating and locking, so even a handful is plenty.
constexpr int MaxAttempts = 32;
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string Prefix(std::string_view fileName)
{
    std::string prefix = ".";
    prefix += fileName.substr(0, MaxStemLength);
    prefix += Marker;
    return prefix;
}

// From the system's random source, so that copies of the game started or forked together
// still pick different names; where that source fails, the clock, the process and a count
// stand in (a name that is taken all the same only costs another try).
std::string RandomSuffix()
{
    unsigned char bytes[SuffixLength];
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        static std::atomic<unsigned> count{0};
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::seed_seq seed{static_cast<unsigned>(now.tv_sec), static_cast<unsigned>(now.tv_nsec),
                           static_cast<unsigned>(getpid()), count++};
        std::mt19937 fallback(seed);
        for (unsigned char& byte : bytes) {
            byte = static_cast<unsigned char>(fallback());
        }
    }
    std::string suffix;
    for (const unsigned char byte : bytes) {
        suffix += Alphabet[byte % Alphabet.size()];
    }
    return suffix;
}

// Whether `name` in `folder` is still the file open at `fd`.
bool StillNamed(int folder, const std::string& name, int fd)
{
    struct stat opened {}, named {};
    return fstat(fd, &opened) == 0 && opened.st_nlink > 0 &&
           fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

std::vector<std::string> TemporariesIn(int folder, const std::string& fileName)
{
    std::vector<std::string> names;
    // Listing needs a descriptor opened for reading; `folder` may be O_PATH.
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listing >= 0 ? fdopendir(listing) : nullptr;
    if (dir == nullptr) {
        if (listing >= 0) {
            close(listing);
        }
        return names;
    }
    while (const dirent* entry = readdir(dir)) {
        if (TReplaceTemporary::IsTemporaryName(entry->d_name, fileName)) {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(dir);
    return names;
}

// A lock needs a descriptor; a temporary whose owner may not read it may still be written.
TFileDescriptor OpenToLock(int folder, const std::string& name)
{
    constexpr int Flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    TFileDescriptor file(openat(folder, name.c_str(), O_RDONLY | Flags));
    if (!file.Valid() && errno == EACCES) {
        file.Reset(openat(folder, name.c_str(), O_WRONLY | Flags));
    }
    return file;
}

void RemoveIfLeftOver(int folder, const std::string& name)
{
    struct stat seen {};
    if (fstatat(folder, name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode) ||
        seen.st_uid != geteuid()) {
        return;
    }
    const TFileDescriptor file = OpenToLock(folder, name);
    // Locked: a copy of the game is writing it right now.
    if (!file.Valid() || flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
        return;
    }
    // Gone or renamed into place since the listing: nothing left to remove.
    if (StillNamed(folder, name, file.Get())) {
        unlinkat(folder, name.c_str(), 0);
    }
}

} // namespace

TReplaceTemporary::TReplaceTemporary(int folder, const std::string& fileName, mode_t mode)
    : FFolder(folder), FFileName(fileName)
{
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        if (TryCreate(mode)) {
            return;
        }
    }
    throw EFileError(NoTemporaryFileText());
}

bool TReplaceTemporary::TryCreate(mode_t mode)
{
    FName = Prefix(FFileName) + RandomSuffix();
    FFile.Reset(openat(FFolder, FName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!FFile.Valid()) {
        if (errno == EEXIST) {
            return false;
        }
        throw EFileError::FromErrno(errno);
    }
    ReportReplaceStage(TReplaceStage::rsCreated);
    // A clean-up holding the lock is about to remove the name; one that has let go of it
    // has removed it. Either way this temporary is lost and a new one is needed.
    if (flock(FFile.Get(), LOCK_EX | LOCK_NB) != 0 || !StillNamed(FFolder, FName, FFile.Get())) {
        FFile.Reset();
        return false;
    }
    ReportReplaceStage(TReplaceStage::rsLocked);
    return true;
}

TReplaceTemporary::~TReplaceTemporary()
{
    if (!FRenamed) {
        unlinkat(FFolder, FName.c_str(), 0);
    }
}

void TReplaceTemporary::RenameOverFile()
{
    if (renameat(FFolder, FName.c_str(), FFolder, FFileName.c_str()) != 0) {
        throw EFileError::FromErrno(errno);
    }
    FRenamed = true;
}

bool TReplaceTemporary::IsTemporaryName(std::string_view name, std::string_view fileName)
{
    const std::string prefix = Prefix(fileName);
    if (fileName.empty() || name.size() != prefix.size() + SuffixLength || !name.starts_with(prefix)) {
        return false;
    }
    return std::all_of(name.end() - SuffixLength, name.end(),
                       [](char c) { return Alphabet.find(c) != std::string_view::npos; });
}

void TReplaceTemporary::RemoveLeftovers(int folder, const std::string& fileName)
{
    for (const std::string& name : TemporariesIn(folder, fileName)) {
        RemoveIfLeftOver(folder, name);
    }
}
