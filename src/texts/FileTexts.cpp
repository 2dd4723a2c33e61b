#include "texts/FileTexts.h"

#include <QCoreApplication>

#include "texts/AppTexts.h"

namespace {

std::string Text(const char* source)
{
    return QCoreApplication::translate("FileTexts", source).toStdString();
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

std::string NotWritableText()
{
    return Text("the existing file is not writable");
}

std::string NotAPlainFileText()
{
    return Text("not a plain file");
}

std::string LinkNotAPlainFileText()
{
    return Text("a link, not a plain file");
}

std::string ForeignLinkText(const std::string& path)
{
    return QCoreApplication::translate("FileTexts", "not written through a symbolic link that another user owns: %1")
        .arg(Q(path))
        .toStdString();
}

std::string StillLockedText(int64_t milliseconds)
{
    return QCoreApplication::translate("FileTexts", "still locked by another holder after %1 ms")
        .arg(milliseconds)
        .toStdString();
}

std::string TooLargeText()
{
    return Text("larger than 1 MiB");
}

std::string NoTemporaryFileText()
{
    return Text("no temporary file could be made beside it");
}

std::string UnknownErrorText()
{
    return Text("unknown error");
}

std::string SettingsNotSavedText(const std::string& why)
{
    return QCoreApplication::translate("FileTexts", "cannot save settings: %1").arg(Q(why)).toStdString();
}

std::string StatisticsNotSavedText(const std::string& fileName, const std::string& why)
{
    return QCoreApplication::translate("FileTexts", "%1: statistics not saved to %2: %3")
        .arg(Q(TitleText()), Q(fileName), Q(why))
        .toStdString();
}
