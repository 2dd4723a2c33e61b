#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "files/FileDescriptor.h"

// The place a file is written to: the folder that holds it and its name there. The folder is
// opened for use with the *at() calls only (O_PATH), so it needs no read permission.
struct TWriteTarget {
    TFileDescriptor Folder;
    std::string Name;
    // The permission bits of the plain file found there; empty when there is none yet.
    std::optional<mode_t> Mode;
};

// The folder that `path` names and the last part of `path`, without looking at what that part
// is. The folder part is resolved by the system, as any open would. Throws EFileError.
TWriteTarget OpenPathFolder(const std::string& path);

// Where replacing the file at `path` must write: past every symbolic link of the file, as
// opening it would go, but only through links that the effective user or root owns. A link
// of anybody else could send the write into any file of the player's that the link's owner
// picked (in a folder that other users may write in, say), so such a link ends the search
// with an error, wherever in the chain it is met: the file itself, a link it leads to, or a
// folder link inside a link's target. The folder part of `path` itself is resolved by the
// system (it is where the game keeps its files; reading goes there too).
//
// The result is a plain file or a name not yet taken. Throws EFileError for a link of
// another user, a loop of links, anything but a plain file at the end of the chain, and
// the system's errors (a missing folder, no permission to search one).
TWriteTarget ResolveWriteTarget(const std::string& path);
