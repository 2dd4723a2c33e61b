#pragma once

#include <string>

// The folder of the running executable, with symbolic links resolved, ending in the
// platform's separator; the files that ship beside the game are found from here, never
// from the current directory. Empty when the system cannot tell.
std::string ExecutableFolder();

// Creates the folders above `fileName` that do not exist yet, so that a file kept per user
// can be written on the first save. A failure is left for the write itself to report.
void CreateFolderOf(const std::string& fileName);
