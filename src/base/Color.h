#pragma once

#include <cstdint>

// Colours are $00BBGGRR, red in the lowest byte: the layout every colour constant of the
// game is written in; ToQRgb and FromQRgb convert at the edge to Qt. The top byte carries
// no colour and is ignored when painting.
using TColor = uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clGreen = 0x00008000;
inline constexpr TColor clLime = 0x0000FF00;
inline constexpr TColor clYellow = 0x0000FFFF;
inline constexpr TColor clWhite = 0x00FFFFFF;

// What Pixel answers for a point off the canvas: no colour has its top byte set.
inline constexpr TColor clInvalid = 0xFFFFFFFF;

inline constexpr uint8_t GetRValue(TColor c) { return static_cast<uint8_t>(c & 0xFF); }
inline constexpr uint8_t GetGValue(TColor c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
inline constexpr uint8_t GetBValue(TColor c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }

inline constexpr TColor RGBColor(uint8_t r, uint8_t g, uint8_t b)
{
    return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}

// Qt keeps opaque pixels as 0xAARRGGBB; the two layouts differ in the order of red and blue.
inline constexpr uint32_t ToQRgb(TColor c)
{
    return 0xFF000000u | (static_cast<uint32_t>(GetRValue(c)) << 16)
        | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

inline constexpr TColor FromQRgb(uint32_t rgb)
{
    return RGBColor(static_cast<uint8_t>((rgb >> 16) & 0xFF), static_cast<uint8_t>((rgb >> 8) & 0xFF),
        static_cast<uint8_t>(rgb & 0xFF));
}
