#pragma once

#include <cstdint>

// The board is shown at a whole multiple of its size, the zoom level.
inline constexpr int MinZoom = 1;
inline constexpr int MaxZoom = 4;

// Brings any number into MinZoom..MaxZoom.
int ClampZoom(int zoom);

// Device pixels per side of one board pixel at `zoom` on a screen with `devicePixelRatio`
// device pixels per logical pixel: zoom times ratio rounded down, at least 1. Only a whole
// number keeps every board pixel the same size, so that lines and sprites stay even on
// fractionally scaled screens. A ratio that is no positive finite number counts as 1.
int DevicePixelsPerBoardPixel(int zoom, double devicePixelRatio);

// Logical pixels the play field needs along one side to show `boardLength` board pixels of
// `scale` device pixels each. On a fractional ratio the field's first device pixel can fall
// between two, and the board starts at the next whole one: one device pixel more is kept.
int32_t PlayFieldLength(int32_t boardLength, int scale, double devicePixelRatio);

// The board pixel under a position `devicePosition` device pixels from the board's first
// device pixel, `scale` device pixels per board pixel: the floor of the quotient. Positions
// that came back from logical coordinates may miss a whole pixel by rounding; they are
// taken as that pixel. The result saturates at the ends of the 32-bit range.
int32_t BoardPixelAt(double devicePosition, int scale);
