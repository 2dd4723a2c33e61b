/*
 * Names, for each settings folder, the lock file and socket by which one running game is found.
 * GameRuntimeFolder gives the player's private folder with a trailing slash, or empty.
 * InstancePlaceIn joins that folder straight to a hash of the settings folder's absolute path,
 * adding ".lock" or ".socket", and gives nothing for an empty runtime folder.
 */
#include "startup/InstancePlace.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Sixty-four bits of the folder's name: no two folders of one player meet by chance, and
// the socket's path stays short enough for the system's limit on socket names.
std::string FolderKey(const std::string& folder)
{
    // A relative name is taken from the current folder and cleaned of "." and "..", so "saves" and
    // "./saves/" give one key.
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromStdString(folder)));
    return QCryptographicHash::hash(absolute.toUtf8(), QCryptographicHash::Sha256).toHex().left(16).toStdString();
}

bool IsPrivateFolder(const QString& path)
{
    const QFileInfo info(path);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Private means a real folder, not a link, owned by the effective user, with no group or other
    // permission bits.
    return info.isDir() && !info.isSymLink() && info.ownerId() == ::geteuid() && (info.permissions() & others) == 0;
}

} // namespace

std::optional<TInstancePlace> InstancePlaceIn(const std::string& runtimeFolder, const std::string& settingsFolder)
{
    if (runtimeFolder.empty()) {
        return std::nullopt;
    }
    const std::string stem = runtimeFolder + FolderKey(settingsFolder);
    return TInstancePlace{stem + ".lock", stem + ".socket"};
}

std::string GameRuntimeFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty()) {
        return {};
    }
    const QString folder = QDir::cleanPath(base + QStringLiteral("/quillory"));
    QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return IsPrivateFolder(folder) ? folder.toStdString() + "/" : std::string();
}
