#pragma once

#include <cstdint>
#include <optional>

class TPrompter;

// Asks for a new count with the current one as the text. Nothing when the player cancels;
// otherwise the count to store, as RectangleCountFromText makes it.
std::optional<int32_t> AskRectangleCount(TPrompter& prompter, int32_t current);
