#pragma once

#include <string>

// What the game says about its sound output.

// One line on standard error when the audio library cannot be loaded and the game plays
// without sound: libraryName is the file it looked for, why the loader's reason.
std::string SoundLibraryMissingText(const std::string& libraryName, const std::string& why);
