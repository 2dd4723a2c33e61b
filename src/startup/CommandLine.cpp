/*
 * Reads the game's command line. ParseCommandLine chooses help, version or play from the option
 * arguments. PatternCodeArgument scans the same arguments for the first that is a pattern link,
 * reads as a code, or only looks like one. UsageText fills the help text with the file locations
 * for a given executable folder.
 */
#include "startup/CommandLine.h"

#include <algorithm>
#include <string_view>

#include "dialogs/PatternLink.h"
#include "game/GamePatternCode.h"
#include "storage/FileNames.h"
#include "storage/SettingsLocation.h"
#include "texts/StartupTexts.h"

namespace {

// ASCII alone, whatever the locale says of other bytes.
bool IsLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Groups of letters and digits joined by single dashes, at least two of them: how codes are
// written, and unlike the words and values that other programs' options take.
bool WrittenLikeACode(std::string_view text)
{
    // Examples: "AB12-CD" passes, while "AB--CD" and "ABCD" fail; one group alone has no dash.
    // Callers must pass non-empty text, since front and back are undefined on empty.
    const bool grouped = text.find('-') != std::string_view::npos && text.find("--") == std::string_view::npos;
    return grouped && text.front() != '-' && text.back() != '-' &&
           std::all_of(text.begin(), text.end(), [](char c) { return c == '-' || IsLetterOrDigit(c); });
}

std::optional<std::string> CodeOf(std::string_view argument)
{
    // Links are tried before the dash check, so a link is never taken for an option.
    if (std::optional<std::string> linked = CodeOfPatternLink(argument)) {
        return linked;
    }
    // An argument starting with a dash is an option and is never a code, even when it would read
    // as one.
    if (argument.empty() || argument.front() == '-') {
        return std::nullopt;
    }
    if (WrittenLikeACode(argument) || ReadPatternCode(argument).Error == TPatternCodeError::pcNone) {
        return std::string(argument);
    }
    return std::nullopt;
}

} // namespace

TCommand ParseCommandLine(int argc, const char* const* argv)
{
    // Scanning stops at a null entry even if argc counts more. Options must match exactly, so
    // "--help=x" is not help.
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            return TCommand::Help;
        }
        if (argument == "--version" || argument == "-v") {
            return TCommand::Version;
        }
    }
    return TCommand::Play;
}

std::optional<std::string> PatternCodeArgument(int argc, const char* const* argv)
{
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        if (std::optional<std::string> code = CodeOf(argv[i])) {
            return code;
        }
    }
    return std::nullopt;
}

std::string UsageText(const std::string& folder)
{
    return HelpText(SettingsFilePathIn(folder), InstalledMarkerName, folder + "Sound/", HelpFilePathIn(folder));
}
