/*
 * Has Qt round fractional screen scale factors down to whole numbers.
 */
#include "platform/PixelRatioPolicy.h"

#include <QGuiApplication>

void UseWholeDevicePixelRatios()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}
