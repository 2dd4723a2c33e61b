#include "desktop/DocumentOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

bool Readable(const QFileInfo& info)
{
    if (!info.isFile()) {
        return false;
    }
    QFile probe(info.absoluteFilePath());
    return probe.open(QIODevice::ReadOnly);
}

QString DesktopOpener()
{
#if defined(__unix__) && !defined(__APPLE__)
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
#else
    return {};
#endif
}

// Runs the opener and reports its verdict when it ends. The process belongs to the
// application, so one still running when the game ends is not left behind as a zombie.
void RunOpener(const QString& opener, const QUrl& url, QObject* context, std::function<void()> failed)
{
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject* receiver = context != nullptr ? context : process;
    auto report = [failed = std::move(failed)](bool ok) {
        if (!ok && failed) {
            failed();
        }
    };
    QObject::connect(process, &QProcess::finished, receiver, [report](int exitCode, QProcess::ExitStatus status) {
        report(status == QProcess::NormalExit && exitCode == 0);
    });
    QObject::connect(process, &QProcess::errorOccurred, receiver, [report](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            report(false);
        }
    });
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            process->deleteLater();
        }
    });
    process->start(opener, {url.toString(QUrl::FullyEncoded)});
}

} // namespace

void OpenDocument(const std::string& path, QObject* context, std::function<void()> failed)
{
    const QFileInfo info(QString::fromStdString(path));
    // A handler would start and then fail on its own; report the missing file here instead.
    if (!Readable(info)) {
        if (failed) {
            failed();
        }
        return;
    }
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    const QString opener = DesktopOpener();
    if (!opener.isEmpty()) {
        RunOpener(opener, url, context, std::move(failed));
        return;
    }
    if (!QDesktopServices::openUrl(url) && failed) {
        failed();
    }
}
