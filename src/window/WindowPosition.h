#pragma once

#include <cstdint>
#include <string_view>

#include <QPoint>

// What the window system lets a program know of where its windows are.
enum TPositionAccess {
    // It says where a window is and puts it where the program asks.
    paShown,
    // It does neither: a position Qt reports is made up, and moving a window does nothing.
    paHidden,
};

// The access that Qt's platform plugin `platformName` gives: Wayland ("wayland",
// "wayland-egl", ...) hides positions; every other platform shows them.
TPositionAccess PlatformPositionAccess(std::string_view platformName);

// The access of the platform this run uses; needs the application object.
TPositionAccess CurrentPositionAccess();

// How far from the origin a window's corner may go: Qt's own bound for a widget's size. Qt
// keeps a window's edges as plain ints and works them through frame margins and the screen's
// scaling, which a corner near the ends of the 32-bit range would overflow.
inline constexpr int32_t MaxWindowCoordinate = 16777215;

// A position from the settings file brought into the range Qt can hold, each coordinate on
// its own; every 32-bit value is a position the file may hold.
QPoint HeldWindowPosition(int32_t left, int32_t top);
int32_t HeldWindowCoordinate(int32_t coordinate);
