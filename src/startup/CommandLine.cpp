#include "startup/CommandLine.h"

#include <string_view>

#include "storage/FileNames.h"
#include "storage/SettingsLocation.h"
#include "texts/AppTexts.h"

TCommand ParseCommandLine(int argc, const char* const* argv)
{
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

std::string UsageText(const std::string& folder)
{
    return "Usage: quillory [--help | --version]\n"
           "\n" +
           TitleText +
           " is a puzzle game. Overlapping rectangles cover the middle of the board;\n"
           "remove them largest first by clicking spots no other rectangle covers.\n"
           "Game > Pattern Code (F6) shows a pattern's code or plays a typed one,\n"
           "Game > Statistics (F5) shows how you do for each rectangle count, and\n"
           "Game > Options > Zoom (Ctrl++, Ctrl+-, Ctrl+0) enlarges the board.\n"
           "\n"
           "Options:\n"
           "  -h, --help     print this text and exit\n"
           "  -v, --version  print the version and exit\n"
           "Other arguments are ignored. QT_QPA_PLATFORM chooses the window system.\n"
           "\n"
           "Settings (the options and the window position, written when the game ends):\n"
           "  " + SettingsFilePathIn(folder) + "\n"
           "    when that folder is writable and the game was not installed there\n"
           "    (an install leaves " + InstalledMarkerName + " beside the game); otherwise\n"
           "  $XDG_CONFIG_HOME/quillory/Settings.ini (~/.config/quillory/Settings.ini\n"
           "    without XDG_CONFIG_HOME), which starts from the one beside the game\n"
           "Statistics: Statistics.ini, in the same folder as Settings.ini\n"
           "Sounds (Click.wav, Good.wav and Miss.wav, read at start):\n"
           "  " + folder + "Sound/\n"
           "Help:\n"
           "  " + HelpFilePathIn(folder) + "\n";
}

std::string VersionText()
{
    return TitleText + " " + QUILLORY_VERSION + "\n";
}
