#include "startup/CommandLine.h"

#include <string_view>

#include "storage/FileNames.h"
#include "storage/SettingsLocation.h"
#include "texts/StartupTexts.h"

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
    return HelpText(SettingsFilePathIn(folder), InstalledMarkerName, folder + "Sound/", HelpFilePathIn(folder));
}
