/*
 * Builds what the game prints before its window exists: the --help text, the version line, two
 * failure sentences and the "Title: problem" form of an error line. Translatable sentences go
 * through the "StartupTexts" context; VersionText and ErrorLine are not translated but begin with
 * TitleText, and the version comes from the QUILLORY_VERSION macro.
 */
#include "texts/StartupTexts.h"

#include <QCoreApplication>

#include "texts/AppTexts.h"

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

std::string HelpText(const std::string& settingsPath, const std::string& markerName, const std::string& soundFolder,
                     const std::string& helpPath)
{
    // The title, settings path, marker file name, sound folder and help page fill %1 to %5 in one
    // multi-argument arg call, so a path that contains "%2" or similar is not read again as a
    // marker.
    return QCoreApplication::translate(
               "StartupTexts",
               "Usage: quillory [--help | --version] [CODE | quillory:CODE]\n"
               "\n"
               "%1 is a puzzle game. Overlapping rectangles cover the middle of the board;\n"
               "remove them largest first by clicking spots no other rectangle covers.\n"
               "Game > Pattern Code (F6) shows a pattern's code or plays a typed one,\n"
               "Game > Statistics (F5) shows how you do for each rectangle count, and\n"
               "Game > Options > Zoom (Ctrl++, Ctrl+-, Ctrl+0) enlarges the board.\n"
               "\n"
               "Options:\n"
               "  -h, --help     print this text and exit\n"
               "  -v, --version  print the version and exit\n"
               "  CODE, quillory:CODE\n"
               "                 start on the pattern of that code, also from a link;\n"
               "                 a code that does not read opens Game > Pattern Code,\n"
               "                 which says why\n"
               "Other arguments are ignored. QT_QPA_PLATFORM chooses the window system.\n"
               "\n"
               "One game runs for each settings file: starting it again brings the running\n"
               "game to the front and hands it the code, which it plays after asking when\n"
               "a try is in play.\n"
               "\n"
               "Settings (the options and the window position, written when the game ends):\n"
               "  %2\n"
               "    when that folder is writable and the game was not installed there\n"
               "    (an install leaves %3 beside the game); otherwise\n"
               "  $XDG_CONFIG_HOME/quillory/Settings.ini (~/.config/quillory/Settings.ini\n"
               "    without XDG_CONFIG_HOME), which starts from the one beside the game\n"
               "Statistics: Statistics.ini, in the same folder as Settings.ini\n"
               "Sounds (Click.wav, Good.wav and Miss.wav, read at start):\n"
               "  %4\n"
               "Help:\n"
               "  %5\n")
        .arg(Q(TitleText()), Q(settingsPath), Q(markerName), Q(soundFolder), Q(helpPath))
        .toStdString();
}

std::string VersionText()
{
    // Not passed through translate, so the line is the same whatever translation is installed.
    return TitleText() + " " + QUILLORY_VERSION + "\n";
}

std::string NoWindowSystemText()
{
    return QCoreApplication::translate("StartupTexts", "Quillory could not start its window system.").toStdString();
}

std::string NoSignalPipeText()
{
    return QCoreApplication::translate("StartupTexts", "Cannot make the pipe for termination signals.").toStdString();
}

// The problem is used as given; a problem with line breaks gives a message of several lines, which
// is why SaveSettings in the game window turns them into spaces first.
std::string ErrorLine(const std::string& problem)
{
    return TitleText() + ": " + problem + "\n";
}
