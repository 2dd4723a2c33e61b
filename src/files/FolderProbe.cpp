#include "files/FolderProbe.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

bool CanCreateFilesIn(const std::string& folder)
{
    const QString name = QString::fromStdString(folder);
    // A relative name would be tried against the current directory.
    if (name.isEmpty() || QDir::isRelativePath(name) || !QFileInfo(name).isDir()) {
        return false;
    }
    // Where the system allows, the file never gets a name, so even a kill leaves nothing;
    // elsewhere it is named and removed when `probe` goes.
    QTemporaryFile probe(QDir(name).filePath(QStringLiteral(".quillory-probe-XXXXXX")));
    return probe.open();
}
