/*
 * Decides from Qt's platform name whether window positions can be known, and clamps coordinates
 * from the settings file into the range Qt can hold.
 */
#include "window/WindowPosition.h"

#include <algorithm>

#include <QGuiApplication>
#include <QWidget>

// Keeps the header's bound equal to Qt's own limit, so they cannot drift apart.
static_assert(MaxWindowCoordinate == QWIDGETSIZE_MAX);

TPositionAccess PlatformPositionAccess(std::string_view platformName)
{
    return platformName.starts_with("wayland") ? paHidden : paShown;
}

TPositionAccess CurrentPositionAccess()
{
    return PlatformPositionAccess(QGuiApplication::platformName().toStdString());
}

int32_t HeldWindowCoordinate(int32_t coordinate)
{
    return std::clamp(coordinate, -MaxWindowCoordinate, MaxWindowCoordinate);
}

QPoint HeldWindowPosition(int32_t left, int32_t top)
{
    return {HeldWindowCoordinate(left), HeldWindowCoordinate(top)};
}
