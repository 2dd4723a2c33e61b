#pragma once

#include <cstdint>
#include <string_view>

#include "game/GamePattern.h"

inline constexpr int32_t MinRectangleCount = 1;
inline constexpr int32_t MaxRectangleCount = TGamePattern::MaxCount;
inline constexpr int32_t DefaultRectangleCount = 6;

// The count the player typed into the value dialog: a text that is no whole number keeps
// the current count, and any number is brought into 1..12.
int32_t RectangleCountFromText(std::string_view text, int32_t current);
