/*
 * Checks how preferred interface languages come from the locale variables. LANGUAGE's
 * colon-separated entries come first. They are followed by the first set one of LC_ALL,
 * LC_MESSAGES and LANG. Each entry is cut to a lower-case language code, C and POSIX read as
 * English, and repeats are dropped. One test feeds a map through a lookup function, and the other
 * sets the real process environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "texts/PreferredLanguages.h"

namespace {

using TEnvironment = std::map<std::string, std::string>;

// Gives PreferredLanguages a lookup over the map instead of the process environment. A name
// missing from the map reads as unset (null), and the returned pointer is good as long as the map
// lives.
std::vector<std::string> LanguagesIn(const TEnvironment& environment)
{
    return PreferredLanguages([&](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found != environment.end() ? found->second.c_str() : nullptr;
    });
}

struct Case {
    const char* what;
    TEnvironment environment;
    std::vector<std::string> languages;
};

// Worked case: LANGUAGE "de_CH:de_DE:fr_FR" with LANG "de_DE.UTF-8" cuts to de, de, fr, de, and
// keeping each once leaves {de, fr}. "::1:es:" with LANG C yields es, then en for C.
const Case Cases[] = {
    {"nothing set", {}, {}},
    {"LANG with region and encoding", {{"LANG", "de_DE.UTF-8"}}, {"de"}},
    {"region only", {{"LANG", "de_AT"}}, {"de"}},
    {"language only", {{"LANG", "de"}}, {"de"}},
    {"modifier", {{"LANG", "fr_BE.ISO-8859-15@euro"}}, {"fr"}},
    {"C", {{"LANG", "C"}}, {"en"}},
    {"C with encoding", {{"LANG", "C.UTF-8"}}, {"en"}},
    {"POSIX", {{"LANG", "POSIX"}}, {"en"}},
    {"English", {{"LANG", "en_GB.UTF-8"}}, {"en"}},
    {"upper-case code", {{"LANG", "ES_es"}}, {"es"}},
    {"a language the game may not have", {{"LANG", "pt_BR.UTF-8"}}, {"pt"}},
    {"no language in it", {{"LANG", "x"}}, {}},
    {"a path is no language", {{"LANG", "/usr/lib/locale/de"}}, {}},
    {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {"fr"}},
    {"LC_ALL before LC_MESSAGES",
     {{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}},
     {"es"}},
    {"C in LC_ALL overrides LANG", {{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, {"en"}},
    {"empty counts as unset", {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "de_DE.UTF-8"}}, {"de"}},
    {"LANGUAGE first, then the locale",
     {{"LANGUAGE", "fr:es"}, {"LANG", "de_DE.UTF-8"}},
     {"fr", "es", "de"}},
    {"LANGUAGE entries with regions, once each",
     {{"LANGUAGE", "de_CH:de_DE:fr_FR"}, {"LANG", "de_DE.UTF-8"}},
     {"de", "fr"}},
    {"English wanted first", {{"LANGUAGE", "en_US:de"}, {"LANG", "de_DE.UTF-8"}}, {"en", "de"}},
    {"empty and unknown LANGUAGE entries", {{"LANGUAGE", "::1:es:"}, {"LANG", "C"}}, {"es", "en"}},
    {"empty LANGUAGE", {{"LANGUAGE", ""}, {"LANG", "fr_CA.UTF-8"}}, {"fr"}},
};

} // namespace

TEST(PreferredLanguagesTest, FromTheEnvironmentInOrder)
{
    for (const Case& c : Cases) {
        EXPECT_EQ(LanguagesIn(c.environment), c.languages) << c.what;
    }
}

TEST(PreferredLanguagesTest, ReadsTheProcessEnvironment)
{
    // These are all the variables the lookup reads. Each is saved and cleared, so the runner's own
    // settings cannot reach the result.
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> saved;
    for (const char* name : names) {
        if (const char* value = std::getenv(name)) {
            saved[name] = value;
        }
        unsetenv(name);
    }
    setenv("LANGUAGE", "es", 1);
    setenv("LANG", "de_DE.UTF-8", 1);
    const std::vector<std::string> languages = PreferredLanguages();
    // The test's variables are removed and the saved values put back before the check, so the
    // runner's environment is restored whatever the result.
    for (const char* name : names) {
        unsetenv(name);
    }
    for (const auto& [name, value] : saved) {
        setenv(name.c_str(), value.c_str(), 1);
    }
    EXPECT_EQ(languages, (std::vector<std::string>{"es", "de"}));
}
