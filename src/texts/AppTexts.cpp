#include "texts/AppTexts.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace {

// The About box names the system the build is for, so that a bug report quoting it says
// which build the player has.
QString PlatformName()
{
#if defined(_WIN64)
    return QStringLiteral("Windows (64-bit)");
#elif defined(_WIN32)
    return QStringLiteral("Win32");
#elif defined(__APPLE__)
    return QStringLiteral("macOS");
#elif defined(__linux__)
    return QStringLiteral("Linux");
#else
    return QSysInfo::kernelType();
#endif
}

} // namespace

std::string TitleText()
{
    // The game's name, the same in every language.
    return "Quillory";
}

std::string TipsText()
{
    return QCoreApplication::translate("AppTexts",
                                       "[Rules]\r\n"
                                       "Click all rectangles from the largest one to the smallest one.\r\n"
                                       "Click the area that is not shared with others.\r\n"
                                       "\r\n"
                                       "[Tips]\r\n"
                                       "To start the game, press Space key or Enter key.\r\n"
                                       "To select a rectangle, have mouse button up there.")
        .toStdString();
}

std::string AboutText()
{
    return QCoreApplication::translate("AppTexts", "%1 for %2 Version %3\r\n\r\nCopyright (C) 2026 The Quillory developers")
        .arg(QString::fromStdString(TitleText()), PlatformName(), QStringLiteral(QUILLORY_VERSION))
        .toStdString();
}
