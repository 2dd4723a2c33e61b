#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text-to-number conversions with the rules the settings file and the value dialog rely on.
// A text that does not convert gives no value; callers decide what a failure means.

// Optional leading blanks (spaces), an optional sign, then decimal digits or hexadecimal
// digits after "$", "0x" or "0X". Nothing may follow. Hexadecimal is read as a magnitude
// just like decimal, not as a 32-bit pattern: "$7FFFFFFF" and "-$80000000" are the limits,
// "$FFFFFFFF" fails rather than turning into -1, and "-$C" is -12.
std::optional<int32_t> StrToInt(std::string_view text);

std::string IntToStr(int32_t value);

// A decimal number in the number format of the current locale (QLocale's default, which is
// the user's locale unless the program sets another): zero is false, any other finite value
// true. Otherwise "True" or "False" in any letter case. Anything else fails.
std::optional<bool> StrToBool(std::string_view text);

// True is written as "-1" (all bits set), the form the settings file holds; StrToBool
// reads it back as true like any other non-zero number.
std::string BoolToStr(bool value);
