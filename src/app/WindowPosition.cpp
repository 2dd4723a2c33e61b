/*
 * Keeps window coordinates within plus or minus the largest widget size Qt accepts, the limit the
 * static_assert ties to MaxWindowCoordinate.
 */
#include "app/WindowPosition.h"

#include <algorithm>

#include <QWidget>

static_assert(MaxWindowCoordinate == QWIDGETSIZE_MAX);

int32_t HeldWindowCoordinate(int32_t coordinate)
{
    // A stored left beyond the limit becomes MaxWindowCoordinate; one below its negation becomes
    // -MaxWindowCoordinate.
    return std::clamp(coordinate, -MaxWindowCoordinate, MaxWindowCoordinate);
}

QPoint HeldWindowPosition(int32_t left, int32_t top)
{
    return {HeldWindowCoordinate(left), HeldWindowCoordinate(top)};
}
