#include "files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/FileError.h"
#include "files/ReplaceStages.h"
#include "files/ReplaceTemporary.h"
#include "files/WriteTarget.h"
#include "texts/FileTexts.h"

namespace {

void WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw EFileError::FromErrno(errno);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

// A player may keep a file read-only to have it stay as it is; renaming over it would not
// ask the file itself.
void CheckWritable(const TWriteTarget& target)
{
    if (target.Mode && faccessat(target.Folder.Get(), target.Name.c_str(), W_OK, AT_EACCESS) != 0) {
        throw errno == EACCES ? EFileError(NotWritableText()) : EFileError::FromErrno(errno);
    }
}

bool SamePlace(const TWriteTarget& a, const TWriteTarget& b)
{
    struct stat first {}, second {};
    return fstat(a.Folder.Get(), &first) == 0 && fstat(b.Folder.Get(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino && a.Name == b.Name;
}

} // namespace

void ReplaceFileAtomically(const std::string& path, std::string_view bytes)
{
    const TWriteTarget target = ResolveWriteTarget(path);
    CheckWritable(target);
    const int folder = target.Folder.Get();
    TReplaceTemporary::RemoveLeftovers(folder, target.Name);
    // An existing file's bits are set only once the bytes are in, so that the temporary
    // stays readable for another copy's clean-up, whatever those bits are.
    TReplaceTemporary temporary(folder, target.Name, target.Mode ? 0600 : 0666);
    WriteAll(temporary.Fd(), bytes);
    ReportReplaceStage(TReplaceStage::rsWritten);
    if (target.Mode && fchmod(temporary.Fd(), *target.Mode) != 0) {
        throw EFileError::FromErrno(errno);
    }
    if (fdatasync(temporary.Fd()) != 0) {
        throw EFileError::FromErrno(errno);
    }
    ReportReplaceStage(TReplaceStage::rsFlushed);
    temporary.RenameOverFile();
    ReportReplaceStage(TReplaceStage::rsRenamed);
}

void RemoveReplaceLeftovers(const std::string& path)
{
    try {
        const TWriteTarget named = OpenPathFolder(path);
        TReplaceTemporary::RemoveLeftovers(named.Folder.Get(), named.Name);
        const TWriteTarget resolved = ResolveWriteTarget(path);
        if (!SamePlace(named, resolved)) {
            TReplaceTemporary::RemoveLeftovers(resolved.Folder.Get(), resolved.Name);
        }
    } catch (const EFileError&) {
        // Nothing to clean where there is no folder, or no trusted way to the file.
    }
}
