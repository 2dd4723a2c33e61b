#pragma once

#include <string>
#include <string_view>

// Helpers for the 8-bit texts of the settings file. Every byte from 128 up is an ordinary
// character here: only codes 0 to 32 count as blanks and control characters.

inline bool IsBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

// Cuts blanks and control characters (codes 0 to 32) from both ends.
std::string_view Trim(std::string_view text);

// Compares two names without regard to letter case; only A to Z fold, so that names in
// other 8-bit encodings compare byte by byte.
bool SameText(std::string_view a, std::string_view b);
