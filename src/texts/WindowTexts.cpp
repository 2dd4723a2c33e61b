/*
 * Builds, in the "WindowTexts" context, the main window's questions, message captions, status
 * line, rectangle-count prompt and zoom menu texts. Fixed sentences go through Text with
 * QT_TRANSLATE_NOOP so lupdate finds them; those with a number or a path are translated from their
 * literal and then filled by QString::arg.
 */
#include "texts/WindowTexts.h"

#include <QCoreApplication>

namespace {

// Callers wrap the English in QT_TRANSLATE_NOOP with this context, so that lupdate finds it.
std::string Text(const char* source)
{
    return QCoreApplication::translate("WindowTexts", source).toStdString();
}

} // namespace

std::string DefaultsQuestionText()
{
    // The \r\n pairs put a blank line between the parts of the question in the message box.
    return Text(QT_TRANSLATE_NOOP("WindowTexts",
                                  "Applying default settings.\r\n\r\nCurrent game will be cleared.\r\n\r\nSure?"));
}

std::string HelpQuestionText()
{
    return Text(QT_TRANSLATE_NOOP("WindowTexts", "Opening HTML help file.\r\n\r\nSure?"));
}

std::string HelpFailedText(const std::string& path)
{
    return QCoreApplication::translate("WindowTexts", "Failed to open help file: %1")
        .arg(QString::fromStdString(path))
        .toStdString();
}

std::string TryCountText(int32_t tries)
{
    // Digits as the status box has always shown them, whatever the locale.
    return QCoreApplication::translate("WindowTexts", "Try Count: %1").arg(tries).toStdString();
}

std::string DefaultCaption()
{
    return Text(QT_TRANSLATE_NOOP("WindowTexts", "Default"));
}

std::string StatusCaption()
{
    return Text(QT_TRANSLATE_NOOP("WindowTexts", "Status"));
}

std::string TipsCaption()
{
    return Text(QT_TRANSLATE_NOOP("WindowTexts", "Tips"));
}

std::string AboutCaption()
{
    return Text(QT_TRANSLATE_NOOP("WindowTexts", "About"));
}

std::string HelpCaption()
{
    return Text(QT_TRANSLATE_NOOP("WindowTexts", "Help"));
}

std::string RectangleCountCaption()
{
    return Text(QT_TRANSLATE_NOOP("WindowTexts", "Rectangle Count"));
}

std::string RectangleCountPrompt(int32_t lo, int32_t hi)
{
    // Chained arg calls: the first fills %1 with lo, the second then fills %2 with hi, so a range
    // of 1 to 20 reads "(1-20)".
    return QCoreApplication::translate("WindowTexts", "Enter rectangle count. (%1-%2)").arg(lo).arg(hi).toStdString();
}

std::string ZoomMenuText()
{
    return Text(QT_TRANSLATE_NOOP("WindowTexts", "&Zoom"));
}

std::string ZoomItemText(int level)
{
    return QCoreApplication::translate("WindowTexts", "&%1\u00D7").arg(level).toStdString();
}
