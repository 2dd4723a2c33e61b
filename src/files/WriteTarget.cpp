#include "files/WriteTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <utility>
#include <vector>

#include "files/FileError.h"
#include "texts/FileTexts.h"

namespace {

// As many links as the system follows in one path before it gives up with ELOOP.
constexpr int MaxLinks = 40;

TFileDescriptor OpenFolder(int at, const std::string& name, int extraFlags)
{
    TFileDescriptor folder(openat(at, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC | extraFlags));
    if (!folder.Valid()) {
        throw EFileError::FromErrno(errno);
    }
    return folder;
}

// The parts of a path in order. A trailing slash asks for a folder: it becomes a last ".".
std::vector<std::string> PathParts(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            parts.emplace_back(text, start, end - start);
        }
        start = end + 1;
    }
    if (!text.empty() && text.back() == '/') {
        parts.emplace_back(".");
    }
    return parts;
}

std::string ReadLink(int folder, const std::string& name, off_t sizeSeen)
{
    std::string target(static_cast<size_t>(sizeSeen > 0 ? sizeSeen : 64) + 1, '\0');
    for (;;) {
        const ssize_t length = readlinkat(folder, name.c_str(), target.data(), target.size());
        if (length < 0) {
            throw EFileError::FromErrno(errno);
        }
        // Filling the buffer may mean the link was cut: it grew since it was looked at.
        if (static_cast<size_t>(length) < target.size()) {
            target.resize(static_cast<size_t>(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

bool OwnedByPlayerOrRoot(const struct stat& link)
{
    return link.st_uid == geteuid() || link.st_uid == 0;
}

// Walks the parts still to go one at a time from an open folder, so that every link met is
// looked at before it is followed. `FShown` spells the folder reached, for messages only.
class TLinkWalk {
public:
    explicit TLinkWalk(const std::string& path);
    TWriteTarget Run();

private:
    void Follow(const std::string& part, const struct stat& link);
    void Enter(const std::string& part, const struct stat& info);

    TFileDescriptor FFolder;
    std::string FShown;
    std::deque<std::string> FPending;
    int FLinks = 0;
};

TLinkWalk::TLinkWalk(const std::string& path)
{
    TWriteTarget start = OpenPathFolder(path);
    FFolder = std::move(start.Folder);
    FShown = path.substr(0, path.size() - start.Name.size());
    FPending.push_back(start.Name.empty() ? "." : start.Name);
}

TWriteTarget TLinkWalk::Run()
{
    for (;;) {
        const std::string part = std::move(FPending.front());
        FPending.pop_front();
        const bool last = FPending.empty();
        struct stat info {};
        if (fstatat(FFolder.Get(), part.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && last) {
                return {std::move(FFolder), part, std::nullopt};
            }
            throw EFileError::FromErrno(errno);
        }
        if (S_ISLNK(info.st_mode)) {
            Follow(part, info);
        } else if (!last) {
            Enter(part, info);
        } else if (S_ISREG(info.st_mode)) {
            return {std::move(FFolder), part, info.st_mode & 07777};
        } else {
            throw S_ISDIR(info.st_mode) ? EFileError::FromErrno(EISDIR) : EFileError(NotAPlainFileText());
        }
    }
}

void TLinkWalk::Follow(const std::string& part, const struct stat& link)
{
    if (!OwnedByPlayerOrRoot(link)) {
        throw EFileError(ForeignLinkText(FShown + part));
    }
    if (++FLinks > MaxLinks) {
        throw EFileError::FromErrno(ELOOP);
    }
    const std::string target = ReadLink(FFolder.Get(), part, link.st_size);
    if (target.empty()) {
        throw EFileError::FromErrno(ENOENT);
    }
    if (target.front() == '/') {
        FFolder = OpenFolder(AT_FDCWD, "/", 0);
        FShown = "/";
    }
    const std::vector<std::string> parts = PathParts(target);
    FPending.insert(FPending.begin(), parts.begin(), parts.end());
}

void TLinkWalk::Enter(const std::string& part, const struct stat& info)
{
    if (!S_ISDIR(info.st_mode)) {
        throw EFileError::FromErrno(ENOTDIR);
    }
    // O_NOFOLLOW: a link put in place since the look above fails instead of being followed.
    FFolder = OpenFolder(FFolder.Get(), part, O_NOFOLLOW);
    FShown += part + "/";
}

} // namespace

TWriteTarget OpenPathFolder(const std::string& path)
{
    if (path.empty()) {
        throw EFileError::FromErrno(ENOENT);
    }
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return {OpenFolder(AT_FDCWD, folder, 0), name, std::nullopt};
}

TWriteTarget ResolveWriteTarget(const std::string& path)
{
    return TLinkWalk(path).Run();
}
