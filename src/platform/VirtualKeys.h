#pragma once

#include <cstdint>

// The game speaks in the old platform's virtual-key codes (Space 32, Enter 13, ...). Keys
// arrive from Qt and are translated once, here, at the edge; keys without a code give 0.
uint16_t VirtualKeyFromQt(int qtKey);
