#pragma once

#include "base/Color.h"

// The board's field, between the green of the frames and the lime of the rectangles.
inline constexpr TColor clFieldGreen = 0x0000C000;
