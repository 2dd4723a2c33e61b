#include "texts/AppTexts.h"

#include <QSysInfo>

namespace {

// The About box names the system the build is for, so that a bug report quoting it says
// which build the player has.
std::string PlatformName()
{
#if defined(_WIN64)
    return "Windows (64-bit)";
#elif defined(_WIN32)
    return "Win32";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(__linux__)
    return "Linux";
#else
    return QSysInfo::kernelType().toStdString();
#endif
}

} // namespace

const std::string TitleText = "Quillory";

const std::string TipsText =
    "[Rules]\r\n"
    "Click all rectangles from the largest one to the smallest one.\r\n"
    "Click the area that is not shared with others.\r\n"
    "\r\n"
    "[Tips]\r\n"
    "To start the game, press Space key or Enter key.\r\n"
    "To select a rectangle, have mouse button up there.";

const std::string AboutText = TitleText + " for " + PlatformName() + " Version " + QUILLORY_VERSION + "\r\n\r\n" +
                              "Copyright (C) 2026 The Quillory developers";
