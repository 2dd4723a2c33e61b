/*
 * Builds the translated tails of the one-line messages about game files that could not be read or
 * saved, and two whole messages, all in the "FileTexts" context. Fixed sentences go through Text
 * with QT_TRANSLATE_NOOP; sentences with a path, a time or a reason are translated from their
 * literal and then filled by QString::arg. StatisticsNotSavedText also starts with the game's
 * title from TitleText, so its line names the game before the file.
 */
#include "texts/FileTexts.h"

#include <QCoreApplication>

#include "texts/AppTexts.h"

namespace {

// Callers wrap the English in QT_TRANSLATE_NOOP with this context, so that lupdate finds it.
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
    return Text(QT_TRANSLATE_NOOP("FileTexts", "the existing file is not writable"));
}

std::string NotAPlainFileText()
{
    return Text(QT_TRANSLATE_NOOP("FileTexts", "not a plain file"));
}

std::string LinkNotAPlainFileText()
{
    return Text(QT_TRANSLATE_NOOP("FileTexts", "a link, not a plain file"));
}

std::string ForeignLinkText(const std::string& path)
{
    return QCoreApplication::translate("FileTexts", "not written through a symbolic link that another user owns: %1")
        .arg(Q(path))
        .toStdString();
}

// The count goes in through QString::arg with plain digits and no locale grouping: 1500 reads
// "after 1500 ms".
std::string StillLockedText(int64_t milliseconds)
{
    return QCoreApplication::translate("FileTexts", "still locked by another holder after %1 ms")
        .arg(milliseconds)
        .toStdString();
}

std::string TooLargeText()
{
    return Text(QT_TRANSLATE_NOOP("FileTexts", "larger than 1 MiB"));
}

std::string NoTemporaryFileText()
{
    return Text(QT_TRANSLATE_NOOP("FileTexts", "no temporary file could be made beside it"));
}

std::string UnknownErrorText()
{
    return Text(QT_TRANSLATE_NOOP("FileTexts", "unknown error"));
}

std::string SettingsNotSavedText(const std::string& why)
{
    return QCoreApplication::translate("FileTexts", "cannot save settings: %1").arg(Q(why)).toStdString();
}

std::string StatisticsNotSavedText(const std::string& fileName, const std::string& why)
{
    // Title, file name and reason fill %1, %2 and %3 in one multi-argument arg call, so a reason
    // that itself holds "%2" is not replaced a second time.
    return QCoreApplication::translate("FileTexts", "%1: statistics not saved to %2: %3")
        .arg(Q(TitleText()), Q(fileName), Q(why))
        .toStdString();
}
