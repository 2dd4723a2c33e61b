#pragma once

#include "drawing/Bitmap.h"
#include "drawing/ImageList.h"

// The back buffer: every picture of the board is painted here first and reaches the screen
// in one copy. It also carries the sprite sheet that the painters draw with, which it only
// borrows from the main window.
class TGameScreen {
public:
    TGameScreen();
    virtual ~TGameScreen();
    TGameScreen(const TGameScreen&) = delete;
    TGameScreen& operator=(const TGameScreen&) = delete;

    TBitmap* FBitmap; // owned
    const TImageList* FImages = nullptr;
};

// The font of every text on the board, in black.
TFont BoardFont();
