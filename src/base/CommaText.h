#pragma once

#include <string>
#include <string_view>
#include <vector>

// The comma lists of the settings file, e.g. "6,-1,-1,-1,120,80,".
//
// Joining quotes an entry (doubling the quotes inside) only when it holds a comma, a double
// quote or a character with code 32 or below. A list made of one empty entry is written as
// "" so that it reads back as that entry instead of as no entries at all.
//
// Splitting skips blanks and control characters, reads a quoted entry up to its closing quote
// and any other entry up to the next comma or blank; a comma that ends the text adds one
// empty entry, and blanks separate entries just as commas do. The text ends at its first NUL
// byte, which can only come from a damaged file.
std::vector<std::string> SplitCommaText(std::string_view text);
std::string JoinCommaText(const std::vector<std::string>& entries);
