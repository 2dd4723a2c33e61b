/*
 * Reads the player's wanted languages from the environment through a lookup function, so callers
 * can pass the real getenv or made-up variables. PreferredLanguages walks LANGUAGE's colon list,
 * then the first non-empty of LC_ALL, LC_MESSAGES and LANG, reduces each entry to a code with
 * LanguageOfLocale and keeps each code once, at its first place, through AddOnce.
 */
#include "texts/PreferredLanguages.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// An empty variable counts as unset, as it does for the C library's own locale choice.
std::string Value(const TEnvironmentLookup& lookup, const char* name)
{
    const char* value = lookup(name);
    return value != nullptr ? value : "";
}

// Empty codes are dropped and a repeated code keeps its first place, so order of wish is kept.
void AddOnce(std::vector<std::string>& languages, const std::string& code)
{
    if (!code.empty() && std::find(languages.begin(), languages.end(), code) == languages.end()) {
        languages.push_back(code);
    }
}

} // namespace

std::string LanguageOfLocale(const std::string& locale)
{
    // Cutting at the first '.' or '@' drops encoding and modifier: "de_AT.UTF-8@euro" becomes
    // "de_AT", and the '_' cut below leaves "de".
    const std::string name = locale.substr(0, locale.find_first_of(".@"));
    if (name == "C" || name == "POSIX") {
        return "en";
    }
    const std::string code = name.substr(0, name.find('_'));
    // ISO 639 codes have two or three letters; anything else names no language.
    if (code.size() < 2 || code.size() > 3 || !std::all_of(code.begin(), code.end(), IsLetter)) {
        return "";
    }
    std::string lower;
    std::transform(code.begin(), code.end(), std::back_inserter(lower), Lower);
    return lower;
}

std::vector<std::string> PreferredLanguages(const TEnvironmentLookup& lookup)
{
    std::vector<std::string> languages;
    const std::string list = Value(lookup, "LANGUAGE");
    // The bound is <= so the entry after the last colon is read too; "fr::de" gives "fr", "" and
    // "de", and an unset LANGUAGE runs once on "", which yields "" and is skipped.
    for (size_t start = 0; start <= list.size();) {
        const size_t end = std::min(list.find(':', start), list.size());
        AddOnce(languages, LanguageOfLocale(list.substr(start, end - start)));
        start = end + 1;
    }
    // The first non-empty of the three ends the search even when it names no language, so
    // "LC_ALL=xyz1" hides a good LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string locale = Value(lookup, name);
        if (!locale.empty()) {
            AddOnce(languages, LanguageOfLocale(locale));
            break;
        }
    }
    return languages;
}

std::vector<std::string> PreferredLanguages()
{
    return PreferredLanguages([](const char* name) { return std::getenv(name); });
}
