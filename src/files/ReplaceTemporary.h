#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "files/FileDescriptor.h"

// The temporary file that replacing a file writes beside it and then renames over it, and
// the clean-up of those that a kill left behind.
//
// Name: a dot, the replaced file's name, ".quillory-save." and eight letters or digits, e.g.
// ".Settings.ini.quillory-save.x7Qa0LmZ": hidden, and no name a player would choose. A file
// name too long for that is cut, so that the whole stays within the 255 bytes a name may have.
//
// Lock: the writer holds an exclusive flock() on its temporary from just after creating it
// until the temporary has been renamed over the file or removed. The system drops the lock
// when the writer dies, however it dies, so a temporary that can be locked is a leftover,
// and one that cannot is being written by a copy of the game saving at this moment. The
// writer checks after locking that its temporary still has its name, since a clean-up may
// have taken the name in the moment between creating and locking; it then starts again.
class TReplaceTemporary {
public:
    // Creates and locks a new temporary for `fileName` in `folder` (a folder descriptor),
    // with the permission bits `mode` less the umask. Throws EFileError.
    TReplaceTemporary(int folder, const std::string& fileName, mode_t mode);
    // Removes the temporary unless it was renamed; the lock goes with the descriptor.
    ~TReplaceTemporary();
    TReplaceTemporary(const TReplaceTemporary&) = delete;
    TReplaceTemporary& operator=(const TReplaceTemporary&) = delete;

    int Fd() const { return FFile.Get(); }
    const std::string& Name() const { return FName; }

    // Renames the temporary over the file, atomically. Throws EFileError.
    void RenameOverFile();

    // Whether `name` (without folder) has the form of a temporary for `fileName` (a name
    // without folder).
    static bool IsTemporaryName(std::string_view name, std::string_view fileName);

    // Removes from `folder` the temporaries for `fileName` that are leftovers: plain files
    // of exactly the temporary's form, owned by the effective user, that no writer holds
    // locked. Nothing else is touched; failures are ignored.
    static void RemoveLeftovers(int folder, const std::string& fileName);

private:
    bool TryCreate(mode_t mode);

    int FFolder;
    std::string FFileName;
    std::string FName;
    TFileDescriptor FFile;
    bool FRenamed = false;
};
