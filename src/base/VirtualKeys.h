#pragma once

#include <cstdint>

// The game speaks in virtual-key codes (Space 32, Enter 13, F1 112, letters and digits as
// their ASCII capitals): small fixed numbers that keep the game's key handling, and its
// tests, free of the toolkit's key enum. Keys arrive from Qt and are translated once, here,
// at the edge; keys without a code give 0.
uint16_t VirtualKeyFromQt(int qtKey);
