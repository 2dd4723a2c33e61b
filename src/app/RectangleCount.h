#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/GamePattern.h"

class TPrompter;

inline constexpr int32_t MinRectangleCount = 1;
inline constexpr int32_t MaxRectangleCount = TGamePattern::MaxCount;
inline constexpr int32_t DefaultRectangleCount = 6;

// The count the player typed into the value dialog: a text that is no whole number keeps
// the current count, and any number is brought into 1..12.
int32_t RectangleCountFromText(std::string_view text, int32_t current);

// Asks for a new count with the current one as the text. Nothing when the player cancels;
// otherwise the count to store, as RectangleCountFromText makes it.
std::optional<int32_t> AskRectangleCount(TPrompter& prompter, int32_t current);
