#pragma once

#include <string>

#include <QImage>

#include "drawing/Canvas.h"

// An off-screen 32-bit picture with its canvas. The canvas draws straight into the image,
// so a bitmap stays where it was made: it can be neither copied nor moved.
class TBitmap {
public:
    TBitmap();
    TBitmap(int width, int height);
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    TCanvas& Canvas() { return FCanvas; }
    const TCanvas& Canvas() const { return FCanvas; }

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Keeps the pixels that stay inside and makes new ones white. Negative sizes count as 0;
    // a size that cannot be allocated leaves the bitmap as it was and answers false.
    bool SetSize(int width, int height);
    bool SetWidth(int width) { return SetSize(width, Height()); }
    bool SetHeight(int height) { return SetSize(Width(), height); }

    const QImage& Image() const { return FImage; }
    bool SavePng(const std::string& path) const;

private:
    // Width and height are set one at a time, so one may be 0 while the other is not;
    // the image exists only while both are above 0.
    int FWidth = 0;
    int FHeight = 0;
    QImage FImage;
    TCanvas FCanvas;
};
