#pragma once

#include <functional>
#include <string>
#include <vector>

// The languages the player asks for, most wanted first, as plain lower-case language codes
// ("de", "fr", "en"): LANGUAGE's colon list first, then the language of the locale that
// governs messages, which is the first of LC_ALL, LC_MESSAGES and LANG that is set. The
// region, encoding and modifier are dropped ("de_AT.UTF-8@euro" is "de"); the C and POSIX
// locales are English. Codes appear once, at their first place; the list is empty when
// nothing is set. Whoever picks a translation takes the first code it has and falls back to
// English: an "en" in the list means English is wanted before the codes after it.
std::vector<std::string> PreferredLanguages();

// The same, with the environment read through `lookup`, which gives nullptr for a variable
// that is not set.
using TEnvironmentLookup = std::function<const char*(const char* name)>;
std::vector<std::string> PreferredLanguages(const TEnvironmentLookup& lookup);

// The language code of one locale name or LANGUAGE entry, or "" when it names none.
std::string LanguageOfLocale(const std::string& locale);
