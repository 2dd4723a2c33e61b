/*
 * Turns zoom and screen ratio into whole device pixels per board pixel, play field lengths and
 * board coordinates, tolerating small floating-point errors.
 */
#include "game/BoardScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Ratios such as 1.25 are exact in binary, but others reach us as products and quotients;
// a hair below a whole number still means that number.
constexpr double Slack = 1e-4;

double UsableRatio(double ratio)
{
    // Zero, negative, infinite and NaN ratios all fall back to 1.
    return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0;
}

bool IsWhole(double value)
{
    return std::abs(value - std::round(value)) < Slack;
}

int32_t Saturate(double value)
{
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    // NaN has no order, so clamp cannot place it; it maps to 0.
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int32_t>(std::clamp(value, lo, hi));
}

} // namespace

int ClampZoom(int zoom)
{
    return std::clamp(zoom, MinZoom, MaxZoom);
}

int DevicePixelsPerBoardPixel(int zoom, double devicePixelRatio)
{
    // For example, zoom 3 at ratio 1.25 gives floor(3.75) = 3. Slack lifts a product just under a
    // whole number up to it. The result is capped at 1024.
    const double pixels = std::floor(ClampZoom(zoom) * UsableRatio(devicePixelRatio) + Slack);
    return std::max(1, static_cast<int>(std::min(pixels, 1024.0)));
}

int32_t PlayFieldLength(int32_t boardLength, int scale, double devicePixelRatio)
{
    const double ratio = UsableRatio(devicePixelRatio);
    // For example, 100 board pixels at scale 3 and ratio 1.5: 300 + 1 = 301 device pixels, divided
    // by 1.5 is 200.67, rounded up to 201.
    const double devicePixels = static_cast<double>(boardLength) * std::max(1, scale) + (IsWhole(ratio) ? 0 : 1);
    return Saturate(std::ceil(devicePixels / ratio - Slack));
}

int32_t BoardPixelAt(double devicePosition, int scale)
{
    // A scale below 1 counts as 1.
    return Saturate(std::floor((devicePosition + Slack) / std::max(1, scale)));
}
