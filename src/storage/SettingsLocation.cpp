#include "storage/SettingsLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "files/FolderProbe.h"
#include "storage/FileNames.h"

namespace {

bool Exists(const std::string& path)
{
    // A dangling link or a folder in the file's place still counts: it is what the player
    // has there, and reading it fails the way reading a broken file does.
    const QFileInfo info(QString::fromStdString(path));
    return info.exists() || info.isSymLink();
}

// Checked before the folder is tried, so that an installed game does not even probe it.
bool IsInstalledFolder(const std::string& folder)
{
    return !folder.empty() && Exists(folder + InstalledMarkerName);
}

} // namespace

const std::string InstalledMarkerName = "quillory.installed";

std::string TSettingsLocation::FilePath() const
{
    return SettingsFilePathIn(Folder);
}

std::string UserSettingsFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // A relative base would depend on the current directory; such a setting is to be ignored.
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        base = QDir::homePath() + QStringLiteral("/.config");
    }
    return QDir::cleanPath(base + QStringLiteral("/quillory")).toStdString() + "/";
}

TSettingsLocation ChooseSettingsLocation(const std::string& executableFolder, const std::string& userFolder)
{
    if (!IsInstalledFolder(executableFolder) && CanCreateFilesIn(executableFolder)) {
        return {executableFolder, SettingsFilePathIn(executableFolder)};
    }
    TSettingsLocation location{userFolder, SettingsFilePathIn(userFolder)};
    const std::string shipped = SettingsFilePathIn(executableFolder);
    if (!executableFolder.empty() && !Exists(location.ReadFrom) && Exists(shipped)) {
        location.ReadFrom = shipped;
    }
    return location;
}

TSettingsLocation ChooseSettingsLocation(const std::string& executableFolder)
{
    return ChooseSettingsLocation(executableFolder, UserSettingsFolder());
}
