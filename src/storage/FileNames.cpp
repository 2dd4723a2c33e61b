#include "storage/FileNames.h"

namespace {

#if defined(_WIN32)
constexpr const char* HelpFileName = "Help\\index.html";
#else
constexpr const char* HelpFileName = "Help/index.html";
#endif

} // namespace

const std::string SettingsFileName = "Settings.ini";
const std::string StatisticsFileName = "Statistics.ini";
const std::string SettingsSection = "Settings";
const std::string SettingsKey = "Values";
const std::string ZoomKey = "Zoom";

std::string HelpFilePathIn(const std::string& folder)
{
    // Without the game's folder there is no page: a bare relative name would be looked up
    // in whatever the current folder is.
    if (folder.empty()) {
        return {};
    }
    return folder + HelpFileName;
}

std::string SettingsFilePathIn(const std::string& folder)
{
    return folder + SettingsFileName;
}

std::string StatisticsFilePathIn(const std::string& folder)
{
    return folder + StatisticsFileName;
}
