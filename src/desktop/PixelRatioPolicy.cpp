/*
 * Qt's rounding policy makes fractional screen scales whole, rounding halves down.
 */
#include "desktop/PixelRatioPolicy.h"

#include <QGuiApplication>

void UseWholeDevicePixelRatios()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}
