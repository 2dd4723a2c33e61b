#pragma once

#include <cstdint>

#include "drawing/Canvas.h"
#include "drawing/ImageList.h"

// The small face that stands for the player: it starts each try in a random corner, jumps
// to every accepted press and now and then blinks. It carries no rule of the game. Fields
// are open to the play field, which moves the marker by writing them.
class TGamePlayer {
public:
    TGamePlayer() = default;
    virtual ~TGamePlayer() = default;

    // A random corner of the board, x drawn first; two draws.
    void PlaceAtCorner();
    void Hide();
    void MoveTo(int32_t x, int32_t y);
    // One step of the blink; true when the board must be redrawn. Draws one random number
    // only when no blink is running.
    bool Tick();
    // The face centred on the position, eyes closed while blinking. A hidden marker draws
    // nothing.
    void Draw(TCanvas& canvas, const TImageList& images) const;

    int32_t FX = -1;
    int32_t FY = -1;
    int32_t FBlink = 0;
};
