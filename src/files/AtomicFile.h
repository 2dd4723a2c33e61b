#pragma once

#include <string>
#include <string_view>

// Replaces the file at `path` with `bytes` so that a reader, and a kill or a crash at any
// moment, finds either the old file whole or the new one, never a mix; a kill leaves at
// most an unfinished temporary (files/ReplaceTemporary.h) that a later clean-up removes.
// The bytes go into a locked temporary beside the file, are flushed to the disk and the
// temporary is renamed over the file. Leftovers of interrupted replacements are removed
// first.
//
// Symbolic links are followed only where the effective user or root owns every link of the
// chain (files/WriteTarget.h); the file at the chain's end is replaced then, beside it,
// and the links stay links. A new file gets 0666 less the umask; a replaced one keeps its
// permission bits. A file that exists but may not be written by the effective user is
// left alone. Throws EFileError with the reason; the file is then as it was, and no
// temporary is left.
void ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// Removes the temporaries that interrupted replacements of `path` left, both beside `path`
// and beside the file that a trusted chain of links leads to; a temporary that another copy
// of the game is writing at this moment stays. Nothing else is touched and failures are
// ignored: a missing folder, say, has nothing to clean.
void RemoveReplaceLeftovers(const std::string& path);
