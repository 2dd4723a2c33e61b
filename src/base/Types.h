#pragma once

#include <cstdint>

// Board geometry shared by every painter and the play field: origin top-left, x right, y down.
inline constexpr int32_t BoardWidth = 448;
inline constexpr int32_t BoardHeight = 344;
inline constexpr int32_t BoardCenterX = 224;
inline constexpr int32_t BoardCenterY = 172;

struct TPoint {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Right and bottom are exclusive: (left, top) lies inside, (right, bottom) does not.
struct TRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool Contains(int32_t x, int32_t y) const
    {
        return left <= x && x < right && top <= y && y < bottom;
    }
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    // Board rectangles are at most 448 x 344, so the product always fits in 32 bits.
    int32_t Area() const { return Width() * Height(); }

    friend bool operator==(const TRect&, const TRect&) = default;
};

// Base of the objects that can be the sender of a notification.
class TObject {
public:
    virtual ~TObject() = default;
};
