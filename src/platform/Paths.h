#pragma once

#include <string>

// The folder of the running executable, with symbolic links resolved, ending in the
// platform's separator; the files that ship beside the game are found from here, never
// from the current directory. Empty when the system cannot tell.
std::string ExecutableFolder();
