#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "game/GamePatternCode.h"
#include "startup/CommandLine.h"
#include "storage/SettingsLocation.h"
#include "texts/StartupTexts.h"

namespace {

std::string Line(const std::vector<const char*>& arguments)
{
    std::string line;
    for (const char* argument : arguments) {
        line += std::string(argument) + " ";
    }
    return line;
}

} // namespace

TEST(CommandLineTest, TheFirstInformationalOptionDecides)
{
    struct Case {
        std::vector<const char*> arguments; // after the program's name
        TCommand command;
    } cases[] = {
        {{}, TCommand::Play},
        {{"--help"}, TCommand::Help},
        {{"-h"}, TCommand::Help},
        {{"--version"}, TCommand::Version},
        {{"-v"}, TCommand::Version},
        {{"-v", "--help"}, TCommand::Version},
        {{"--help", "-v"}, TCommand::Help},
        // Qt's own options and anything else are ignored, before or after ours.
        {{"-reverse", "-qwindowgeometry", "10x10", "--help"}, TCommand::Help},
        {{"-platform", "offscreen"}, TCommand::Play},
        // Near misses are not options.
        {{"--Help"}, TCommand::Play},
        {{"-help"}, TCommand::Play},
        {{"--versions"}, TCommand::Play},
        {{"-hv"}, TCommand::Play},
        {{""}, TCommand::Play},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"quillory"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(ParseCommandLine(static_cast<int>(argv.size()), argv.data()), c.command) << Line(c.arguments);
    }
    EXPECT_EQ(ParseCommandLine(0, nullptr), TCommand::Play);
}

// What reaches the code reader from the command line: a code however it came (typed, as a
// link, as a link a browser or chat escaped), a mistyped one so that the player learns why;
// options, their values and anything else stay ignored.
TEST(CommandLineTest, TheFirstCodeOrLinkIsTheCodeToPlay)
{
    // One rectangle around the middle: a pattern of its own, with a code of two groups.
    const std::string code = PatternCode({{48, 40, 400, 304}});
    const std::string other = PatternCode({{64, 52, 384, 292}});
    ASSERT_EQ(code.size(), 6u) << code;
    const std::string plain = code.substr(0, 4) + code.substr(5);
    const std::string escaped = code.substr(0, 4) + "%2d" + code.substr(5);
    const std::string link = "quillory:" + code;
    std::string loose = "  " + code + " ";
    std::transform(loose.begin(), loose.end(), loose.begin(), [](char c) { return std::tolower(c); });
    const std::string slashed = "quillory://" + code + "/";
    const std::string shouted = "QUILLORY:" + code;
    const std::string encoded = "quillory:" + escaped;
    const std::string spaced = "quillory:%20" + code;
    const std::string queried = "quillory:" + code + "?from=chat";
    const std::string misspelt = code.substr(0, 5) + (code[5] == 'A' ? "B" : "A");
    const std::string otherLink = "quillory:" + other;
    const std::string unicode = "quillory:%C3%A9";
    const std::string elsewhere = "https://example.org/quillory:" + code;
    const std::string dashedOption = "-" + code;
    struct Case {
        std::vector<const char*> arguments; // after the program's name
        std::optional<std::string> code;
    } cases[] = {
        {{}, std::nullopt},
        {{code.c_str()}, code},
        {{plain.c_str()}, plain},
        {{loose.c_str()}, loose},
        {{link.c_str()}, code},
        {{shouted.c_str()}, code},
        {{slashed.c_str()}, code},
        {{encoded.c_str()}, code},
        {{spaced.c_str()}, " " + code},
        {{"quillory:"}, ""},
        {{"quillory:///"}, ""},
        // Kept for the code reader, which names what is wrong.
        {{queried.c_str()}, code + "?from=chat"},
        {{misspelt.c_str()}, misspelt},
        {{unicode.c_str()}, "\xC3\xA9"},
        {{"C8ZK-3M1Q-ZZZZ"}, "C8ZK-3M1Q-ZZZZ"},
        {{"foo-bar"}, "foo-bar"},
        // The first one counts, whatever comes before or after it.
        {{"--help", code.c_str(), otherLink.c_str()}, code},
        {{"-platform", "offscreen", otherLink.c_str(), code.c_str()}, other},
        // Options, values of options and anything else.
        {{"-platform", "offscreen"}, std::nullopt},
        {{"-qwindowgeometry", "200x100+5+5"}, std::nullopt},
        {{"--frobnicate", "a b"}, std::nullopt},
        {{"hello", "C8ZK", "file.txt", "/tmp/a-b", "a--b", "a-", "-a-b", ""}, std::nullopt},
        {{dashedOption.c_str()}, std::nullopt},
        {{elsewhere.c_str()}, std::nullopt},
        {{"quillory", "quillorys:x", "quill:"}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"quillory"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(PatternCodeArgument(static_cast<int>(argv.size()), argv.data()), c.code) << Line(c.arguments);
    }
    EXPECT_EQ(PatternCodeArgument(0, nullptr), std::nullopt);
    // The spellings that the code reader takes all bring the one pattern.
    for (const std::string& given : {code, plain, loose, link, shouted, slashed, encoded, spaced}) {
        const char* argv[] = {"quillory", given.c_str()};
        const std::optional<std::string> text = PatternCodeArgument(2, argv);
        ASSERT_TRUE(text.has_value()) << given;
        EXPECT_EQ(PatternCode(ReadPatternCode(*text).Rectangles), code) << given;
    }
}

TEST(CommandLineTest, UsageNamesTheFilesOfThisInstallation)
{
    const std::string usage = UsageText("/opt/my games/quillory/");
    EXPECT_EQ(usage.rfind("Usage: quillory [--help | --version] [CODE | quillory:CODE]\n", 0), 0u) << usage;
    for (const char* part : {"-h, --help", "-v, --version", "/opt/my games/quillory/Settings.ini",
                             "not installed", InstalledMarkerName.c_str(),
                             "$XDG_CONFIG_HOME/quillory/Settings.ini", "~/.config/quillory/Settings.ini",
                             "/opt/my games/quillory/Sound/", "/opt/my games/quillory/Help/index.html",
                             "QT_QPA_PLATFORM", "Statistics.ini", "Pattern Code", "Zoom",
                             "quillory:CODE", "starting it again"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(usage.back(), '\n');
    EXPECT_EQ(VersionText(), "Quillory " QUILLORY_VERSION "\n");
}
