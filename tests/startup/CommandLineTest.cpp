#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/CommandLine.h"
#include "storage/SettingsLocation.h"
#include "texts/StartupTexts.h"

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
        std::string line;
        for (const char* argument : c.arguments) {
            line += std::string(argument) + " ";
        }
        EXPECT_EQ(ParseCommandLine(static_cast<int>(argv.size()), argv.data()), c.command) << line;
    }
    EXPECT_EQ(ParseCommandLine(0, nullptr), TCommand::Play);
}

TEST(CommandLineTest, UsageNamesTheFilesOfThisInstallation)
{
    const std::string usage = UsageText("/opt/my games/quillory/");
    EXPECT_EQ(usage.rfind("Usage: quillory [--help | --version]\n", 0), 0u) << usage;
    for (const char* part : {"-h, --help", "-v, --version", "/opt/my games/quillory/Settings.ini",
                             "not installed", InstalledMarkerName.c_str(),
                             "$XDG_CONFIG_HOME/quillory/Settings.ini", "~/.config/quillory/Settings.ini",
                             "/opt/my games/quillory/Sound/", "/opt/my games/quillory/Help/index.html",
                             "QT_QPA_PLATFORM", "Statistics.ini", "Pattern Code", "Zoom"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(usage.back(), '\n');
    EXPECT_EQ(VersionText(), "Quillory " QUILLORY_VERSION "\n");
}
