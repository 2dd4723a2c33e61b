#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Types.h"

// A pattern as a short text that players can pass on: letters and digits in groups of four,
// e.g. "C8ZK-3M1Q-...". The first character is the rectangle count; the next ones are one
// number in base 32 that ranks the four coordinate permutations; the last one is a check
// character that refuses any single wrong character and any two characters swapped.

enum class TPatternCodeError {
    pcNone,
    pcEmpty,         // nothing but blanks and dashes
    pcBadCharacter,  // a character outside the code alphabet
    pcBadCount,      // the first character is no count from 1 to 12
    pcBadLength,     // too few or too many characters for the count
    pcBadCheck,      // a character is wrong or two are swapped
    pcNoPattern,     // reads cleanly but ranks past the last pattern of its count
    pcEqualAreas,    // two rectangles of the same area, which no pattern has
};

struct TPatternCodeResult {
    TPatternCodeError Error = TPatternCodeError::pcNone;
    std::vector<TRect> Rectangles; // in generation order; empty unless Error is pcNone
    char BadCharacter = 0;         // the first refused character, for pcBadCharacter
};

// Whether `rectangles` is a pattern that generating could make: 1 to 12 rectangles, every
// coordinate from its set, lefts, rights, tops and bottoms pairwise different, areas too.
bool IsPossiblePattern(const std::vector<TRect>& rectangles);

// The code of a pattern, grouped with dashes; empty for anything IsPossiblePattern refuses,
// the empty pattern of the title screen included.
std::string PatternCode(const std::vector<TRect>& rectangles);

// Reads a code, ignoring letter case, blanks and dashes; O reads as 0, I and L as 1.
TPatternCodeResult ReadPatternCode(std::string_view text);
