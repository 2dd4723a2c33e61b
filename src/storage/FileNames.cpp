#include "storage/FileNames.h"

#include <QFileInfo>
#include <QString>

namespace {

#if defined(_WIN32)
constexpr const char* HelpFileName = "Help\\index.html";
constexpr const char* HelpPagePrefix = "Help\\index.";
#else
constexpr const char* HelpFileName = "Help/index.html";
constexpr const char* HelpPagePrefix = "Help/index.";
#endif

// Paths are UTF-8, as everywhere in the game; Qt reads them so on every system.
bool IsFile(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).isFile();
}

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

std::string HelpFilePathIn(const std::string& folder, const std::vector<std::string>& languages)
{
    // Without the game's folder a translated page would be looked for in the current one.
    if (folder.empty()) {
        return HelpFilePathIn(folder);
    }
    for (const std::string& language : languages) {
        if (language == "en") {
            break;
        }
        const std::string page = folder + HelpPagePrefix + language + ".html";
        if (IsFile(page)) {
            return page;
        }
    }
    return HelpFilePathIn(folder);
}

std::string SettingsFilePathIn(const std::string& folder)
{
    return folder + SettingsFileName;
}

std::string StatisticsFilePathIn(const std::string& folder)
{
    return folder + StatisticsFileName;
}
