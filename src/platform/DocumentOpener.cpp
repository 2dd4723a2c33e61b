#include "platform/DocumentOpener.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

bool OpenDocument(const std::string& path)
{
    const QString name = QString::fromStdString(path);
    const QFileInfo info(name);
    // A handler would start and then fail on its own; report the missing file here instead.
    if (!info.isFile()) {
        return false;
    }
    QFile probe(name);
    if (!probe.open(QIODevice::ReadOnly)) {
        return false;
    }
    probe.close();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}
