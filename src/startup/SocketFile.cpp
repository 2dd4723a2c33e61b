#include "startup/SocketFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

// Between the look and the removal only the player's own programs could change the file:
// the folder is theirs alone.
bool RemoveDeadSocket(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return errno == ENOENT;
    }
    return S_ISSOCK(info.st_mode) && ::unlink(path.c_str()) == 0;
}

TSocketFile::TSocketFile(std::string path) : FPath(std::move(path))
{
    struct stat info {};
    if (::lstat(FPath.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) {
        FKnown = true;
        FDevice = info.st_dev;
        FInode = info.st_ino;
    }
}

TSocketFile::~TSocketFile()
{
    struct stat info {};
    if (FKnown && ::lstat(FPath.c_str(), &info) == 0 && info.st_dev == FDevice && info.st_ino == FInode) {
        ::unlink(FPath.c_str());
    }
}
