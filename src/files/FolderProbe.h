#pragma once

#include <string>

// Whether this process can create files in `folder` right now. Found out by creating a
// nameless temporary file there and dropping it, since permission bits do not tell: root
// passes them everywhere, while a read-only mount or medium refuses root too. Leaves nothing
// behind. False for an empty or relative name, a missing folder or anything that is no folder.
bool CanCreateFilesIn(const std::string& folder);
