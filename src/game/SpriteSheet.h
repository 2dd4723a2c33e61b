#pragma once

#include <cstdint>

#include "drawing/ImageList.h"

// The pictures of the sprite sheet, by index.
enum TSpriteIndex : int32_t {
    siMarker = 0,        // the player's face, eyes open
    siChestClosed = 1,   // status while rectangles remain
    siChestOpen = 2,     // status after a try with misses
    siFlower = 3,        // corner marker
    siFlowerLit = 4,     // highlighted corner marker
    siBubbleTail = 5,    // tail of the result bubble
    siCake = 6,          // status after a perfect try
    siCloudLeft = 7,     // left half of a cloud
    siCloudRight = 8,    // right half of a cloud
    siMarkerBlink = 9,   // the player's face, eyes closed
};

inline constexpr int SpriteCount = 10;
inline constexpr int SpriteSize = 24;

// Builds the sprite sheet from the picture compiled into the program (res/sprites.xpm).
TImageList LoadSpriteSheet();
