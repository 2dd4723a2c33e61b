#pragma once

#include <cstdint>
#include <vector>

#include <QImage>

#include "drawing/Canvas.h"

// A set of equally sized pictures, each pixel either opaque or transparent, stamped onto a
// canvas by index. The pictures never change once the list is made.
class TImageList {
public:
    TImageList() = default;

    // Cuts the first `count` cells of width x height out of a sheet, left to right, then
    // top to bottom. Pixels under half opacity become transparent, the rest opaque. Cells
    // that the sheet does not hold whole are not taken; a null sheet or a size below 1
    // gives an empty list.
    static TImageList FromSheet(const QImage& sheet, int count, int width, int height);

    int Count() const { return static_cast<int>(FPictures.size()); }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // Picture `index` with its top-left pixel at (x, y): opaque pixels replace the canvas,
    // transparent ones leave it, anything off the canvas is dropped. An index outside the
    // list draws nothing. `enabled` is accepted and ignored: the game has no greyed
    // pictures, so both values draw the same.
    void Draw(TCanvas& canvas, int32_t x, int32_t y, int32_t index, bool enabled = true) const;

    // The picture itself (32-bit with alpha 0 or 255), or a null image for a bad index.
    const QImage& Picture(int32_t index) const;

private:
    std::vector<QImage> FPictures;
    int FWidth = 0;
    int FHeight = 0;
};
