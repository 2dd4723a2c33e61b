#pragma once

#include <string>

// Opens a local file with the desktop's default handler, without waiting for it. Returns
// false when the file cannot be read or no handler could be started. The path goes to the
// desktop as a file URL, never through a command line, so no character in it is special.
bool OpenDocument(const std::string& path);
