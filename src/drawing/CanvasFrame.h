#pragma once

#include "drawing/Canvas.h"

// Keeps one painter open on a canvas's picture for as long as it lives, so that a whole
// frame of fills, frames and text costs one painter rather than one per call; the pixels
// come out the same. Frames may nest. While one is open the picture must stay the one the
// canvas draws on, at its size: no resizing of its bitmap.
class TCanvasFrame {
public:
    explicit TCanvasFrame(TCanvas& canvas) : FCanvas(canvas) { FCanvas.BeginFrame(); }
    ~TCanvasFrame() { FCanvas.EndFrame(); }
    TCanvasFrame(const TCanvasFrame&) = delete;
    TCanvasFrame& operator=(const TCanvasFrame&) = delete;

private:
    TCanvas& FCanvas;
};
