/*
 * Keeps a QImage with the canvas that draws into it. SetSize resizes it by painting the old pixels
 * onto a new white RGB32 image.
 */
#include "drawing/Bitmap.h"

#include <QPainter>
#include <QString>

#include <algorithm>
#include <utility>

TBitmap::TBitmap() : FCanvas(&FImage) {}

TBitmap::TBitmap(int width, int height) : TBitmap()
{
    SetSize(width, height);
}

bool TBitmap::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height()) {
        return true;
    }
    // A zero side drops the image but still records both sizes, so Width and Height report what
    // was asked for.
    if (width == 0 || height == 0) {
        FImage = QImage();
        FWidth = width;
        FHeight = height;
        return true;
    }
    QImage resized(width, height, QImage::Format_RGB32);
    if (resized.isNull()) {
        return false;
    }
    resized.fill(Qt::white);
    if (!FImage.isNull()) {
        QPainter p(&resized);
        // Source mode copies the old pixels as they are instead of blending them.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, FImage);
    }
    FImage = std::move(resized);
    FWidth = width;
    FHeight = height;
    return true;
}

bool TBitmap::SavePng(const std::string& path) const
{
    return !FImage.isNull() && FImage.save(QString::fromStdString(path), "PNG");
}
