#pragma once

#include "drawing/Canvas.h"
#include "drawing/ImageList.h"

// Paints the title screen: the application's title in yellow, centred on the green field.
class TGameTitle {
public:
    virtual ~TGameTitle();

    // Covers the whole board; the image list is taken like every painter's and not used.
    void Draw(TCanvas& canvas, const TImageList& images);
};
