/*
 * Builds the translated reasons why no display could be opened, all in the "DisplayTexts" context
 * of QCoreApplication::translate and returned as UTF-8 std::string. Sentences without a value go
 * through the one-argument Text; those that name a display or socket path are translated first and
 * then get the value put into %1 by the two-argument Text.
 */
#include "texts/DisplayTexts.h"

#include <QCoreApplication>

namespace {

// Callers wrap the English in QT_TRANSLATE_NOOP with this context, so that lupdate finds it.
std::string Text(const char* source)
{
    return QCoreApplication::translate("DisplayTexts", source).toStdString();
}

// The value is put in after translation, so a translated sentence may place %1 anywhere and still
// get the display name or path.
std::string Text(const char* source, const std::string& value)
{
    return QCoreApplication::translate("DisplayTexts", source).arg(QString::fromStdString(value)).toStdString();
}

} // namespace

std::string NoXDisplaySetText()
{
    return Text(QT_TRANSLATE_NOOP("DisplayTexts", "DISPLAY is not set, so there is no X display to open."));
}

std::string XDisplayUnreachableText(const std::string& display)
{
    // The display name is quoted as given, so an empty or odd value still shows between the
    // quotes.
    return Text(QT_TRANSLATE_NOOP("DisplayTexts", "cannot open X display \"%1\"."), display);
}

std::string NoWaylandDisplaySetText()
{
    return Text(
        QT_TRANSLATE_NOOP("DisplayTexts", "WAYLAND_DISPLAY is not set, so there is no Wayland compositor to reach."));
}

std::string NoRuntimeFolderText(const std::string& waylandDisplay)
{
    return Text(
        QT_TRANSLATE_NOOP("DisplayTexts", "XDG_RUNTIME_DIR is not set, so Wayland display \"%1\" cannot be found."),
        waylandDisplay);
}

std::string WaylandPathTooLongText(const std::string& path)
{
    return Text(QT_TRANSLATE_NOOP("DisplayTexts", "the Wayland socket path %1 is too long."), path);
}

std::string WaylandUnreachableText(const std::string& path)
{
    return Text(QT_TRANSLATE_NOOP("DisplayTexts", "cannot reach the Wayland compositor at %1."), path);
}

std::string NoDisplaySetText()
{
    return Text(QT_TRANSLATE_NOOP(
        "DisplayTexts", "neither DISPLAY nor WAYLAND_DISPLAY is set, so there is no display to show the game on."));
}
