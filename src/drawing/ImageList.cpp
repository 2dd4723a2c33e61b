/*
 * Cuts a sheet into fixed-size cells with alpha forced to 0 or 255, and stamps them by index
 * through TCanvas::Draw; an index outside 0..Count()-1 draws nothing and reads as a null image.
 */
#include "drawing/ImageList.h"

namespace {

QImage OneBitAlpha(QImage picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // Alpha 128 and above becomes 255 with its colour kept; below that, the whole pixel
            // becomes 0.
            row[x] = qAlpha(row[x]) < 128 ? 0u : (0xFF000000u | row[x]);
        }
    }
    return picture;
}

} // namespace

TImageList TImageList::FromSheet(const QImage& sheet, int count, int width, int height)
{
    TImageList list;
    if (sheet.isNull() || width < 1 || height < 1 || count < 1) {
        return list;
    }
    list.FWidth = width;
    list.FHeight = height;
    const QImage argb = sheet.convertToFormat(QImage::Format_ARGB32);
    const int columns = argb.width() / width;
    const int rows = argb.height() / height;
    const int cells = columns * rows;
    // Checking i < cells first keeps i % columns from dividing by zero when the sheet is narrower
    // than one cell.
    for (int i = 0; i < count && i < cells; ++i) {
        list.FPictures.push_back(OneBitAlpha(argb.copy((i % columns) * width, (i / columns) * height, width, height)));
    }
    return list;
}

void TImageList::Draw(TCanvas& canvas, int32_t x, int32_t y, int32_t index, bool) const
{
    if (index < 0 || index >= Count()) {
        return;
    }
    canvas.Draw(x, y, FPictures[static_cast<size_t>(index)]);
}

const QImage& TImageList::Picture(int32_t index) const
{
    static const QImage none;
    if (index < 0 || index >= Count()) {
        return none;
    }
    return FPictures[static_cast<size_t>(index)];
}
