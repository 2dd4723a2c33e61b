#include "drawing/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

constexpr int DefaultPixelSize = 11;

QColor ToQColor(TColor c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

bool SameFont(const TFont& a, const TFont& b)
{
    return a.Name == b.Name && a.Height == b.Height && a.Bold == b.Bold;
}

// Rectangles may lie anywhere in 32-bit space; clipping in 64 bits keeps the arithmetic
// exact and hands Qt only coordinates on the image.
TRect Intersect(const TRect& a, int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    const int64_t l = std::max<int64_t>(a.left, left);
    const int64_t t = std::max<int64_t>(a.top, top);
    const int64_t r = std::min<int64_t>(a.right, right);
    const int64_t b = std::min<int64_t>(a.bottom, bottom);
    if (l >= r || t >= b) {
        return TRect{};
    }
    return TRect{static_cast<int32_t>(l), static_cast<int32_t>(t), static_cast<int32_t>(r),
        static_cast<int32_t>(b)};
}

bool IsEmpty(const TRect& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

// The cell of a text at (x, y); near the end of the 32-bit range it is cut short.
TRect Cell(int32_t x, int32_t y, int64_t width, int64_t height)
{
    return TRect{x, y, static_cast<int32_t>(std::min<int64_t>(x + width, INT32_MAX)),
        static_cast<int32_t>(std::min<int64_t>(y + height, INT32_MAX))};
}

// How many pixels the corner ellipse cuts from each end of a row that lies `k` rows in
// from the nearer of the top and bottom edges. A pixel is kept when its centre lies inside
// the ellipse, so the corners come out the same at all four sides.
int32_t CornerInset(int64_t k, double rx, double ry)
{
    const double cy = static_cast<double>(k) + 0.5;
    if (rx < 1.0 || ry < 1.0 || cy >= ry) {
        return 0;
    }
    const double dy = (ry - cy) / ry;
    const double dx = rx * std::sqrt(1.0 - dy * dy);
    return std::max(0, static_cast<int32_t>(std::ceil(rx - dx - 0.5)));
}

const QRgb* ConstRow(const QImage& image, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

} // namespace

TCanvas::TCanvas(QImage* image) : FImage(image) {}

void TCanvas::BeginFrame()
{
    if (FFrameDepth++ == 0 && IsDrawable()) {
        FFramePainter = std::make_unique<QPainter>(FImage);
    }
}

void TCanvas::EndFrame()
{
    if (--FFrameDepth == 0) {
        FFramePainter.reset();
    }
}

template <class Steps>
void TCanvas::WithPainter(Steps&& steps)
{
    if (FFramePainter) {
        steps(*FFramePainter);
        return;
    }
    QPainter painter(FImage);
    steps(painter);
}

QRgb* TCanvas::WritableRow(int y)
{
    // A picture that shares its pixels gets a copy of its own at the first write, and the
    // frame's painter would go on painting the old pixels: it moves to the copy.
    if (FFramePainter && !FImage->isDetached()) {
        FFramePainter->end();
        FImage->detach();
        FFramePainter->begin(FImage);
    }
    return reinterpret_cast<QRgb*>(FImage->scanLine(y));
}

int TCanvas::Width() const
{
    return IsDrawable() ? FImage->width() : 0;
}

int TCanvas::Height() const
{
    return IsDrawable() ? FImage->height() : 0;
}

bool TCanvas::IsDrawable() const
{
    if (FImage == nullptr || FImage->isNull()) {
        return false;
    }
    const QImage::Format f = FImage->format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32
        || f == QImage::Format_ARGB32_Premultiplied;
}

TRect TCanvas::Clipped(const TRect& rect) const
{
    return Intersect(rect, 0, 0, Width(), Height());
}

void TCanvas::Fill(const TRect& rect, TColor color)
{
    const TRect r = Clipped(rect);
    if (IsEmpty(r)) {
        return;
    }
    WithPainter([&](QPainter& p) { p.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(color)); });
}

void TCanvas::FillRect(const TRect& rect)
{
    Fill(rect, Brush.Color);
}

void TCanvas::FrameRect(const TRect& rect)
{
    if (IsEmpty(rect)) {
        return;
    }
    Fill(TRect{rect.left, rect.top, rect.right, rect.top + 1}, Brush.Color);
    Fill(TRect{rect.left, rect.bottom - 1, rect.right, rect.bottom}, Brush.Color);
    Fill(TRect{rect.left, rect.top, rect.left + 1, rect.bottom}, Brush.Color);
    Fill(TRect{rect.right - 1, rect.top, rect.right, rect.bottom}, Brush.Color);
}

// Rasterised row by row rather than through QPainter's curve drawing, whose aliased corners
// come out lopsided; the outline is every pixel of the shape that touches the outside.
void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    const int64_t w = static_cast<int64_t>(x2) - x1;
    const int64_t h = static_cast<int64_t>(y2) - y1;
    if (w <= 0 || h <= 0 || !IsDrawable()) {
        return;
    }
    const double rx = static_cast<double>(std::clamp<int64_t>(x3, 0, w)) / 2.0;
    const double ry = static_cast<double>(std::clamp<int64_t>(y3, 0, h)) / 2.0;
    auto inset = [&](int64_t j) -> int64_t {
        if (j < 0 || j >= h) {
            return w; // beyond the shape: an empty row
        }
        return CornerInset(std::min(j, h - 1 - j), rx, ry);
    };

    const QColor pen = ToQColor(Pen.Color);
    const QColor brush = ToQColor(Brush.Color);
    const int64_t first = std::max<int64_t>(0, -static_cast<int64_t>(y1));
    const int64_t last = std::min<int64_t>(h, static_cast<int64_t>(Height()) - y1);
    WithPainter([&](QPainter& p) {
        auto span = [&](int64_t y, int64_t left, int64_t right, const QColor& color) {
            const int64_t l = std::max<int64_t>(left, 0);
            const int64_t rr = std::min<int64_t>(right, Width());
            if (l < rr) {
                p.fillRect(QRect(static_cast<int>(l), static_cast<int>(y), static_cast<int>(rr - l), 1), color);
            }
        };
        for (int64_t j = first; j < last; ++j) {
            const int64_t y = y1 + j;
            const int64_t own = inset(j);
            span(y, x1 + own, x1 + w - own, pen);
            const int64_t inner = std::max({own + 1, inset(j - 1), inset(j + 1)});
            if (inner < w - inner) {
                span(y, x1 + inner, x1 + w - inner, brush);
            }
        }
    });
}

QFont QtFontOf(const TFont& font)
{
    QFont f(QString::fromStdString(font.Name));
    f.setBold(font.Bold);
    // Board pixels must be exact colours, text included.
    f.setStyleStrategy(QFont::NoAntialias);
    if (font.Height < 0) {
        f.setPixelSize(-font.Height);
    } else if (font.Height == 0) {
        f.setPixelSize(DefaultPixelSize);
    } else {
        // A positive height is the whole cell: take the largest em size that fits in it.
        int size = font.Height;
        f.setPixelSize(size);
        while (size > 1 && QFontMetrics(f).height() > font.Height) {
            f.setPixelSize(--size);
        }
    }
    return f;
}

const QFont& TCanvas::CurrentFont() const
{
    if (FQtFontValid && SameFont(FQtFontFor, Font)) {
        return FQtFont;
    }
    FQtFont = QtFontOf(Font);
    FQtFontFor = Font;
    FQtFontValid = true;
    return FQtFont;
}

int TCanvas::TextWidth(const std::string& text) const
{
    return QFontMetrics(CurrentFont()).horizontalAdvance(QString::fromStdString(text));
}

int TCanvas::TextHeight(const std::string&) const
{
    return QFontMetrics(CurrentFont()).height();
}

void TCanvas::WriteText(int x, int y, const std::string& text, const TRect& clip)
{
    if (IsEmpty(clip) || text.empty()) {
        return;
    }
    const QFont& font = CurrentFont();
    const QFontMetrics metrics(font);
    const QString s = QString::fromStdString(text);
    const TRect cell = Cell(x, y, metrics.horizontalAdvance(s), metrics.height());
    // Glyphs may overhang their cell a little; a margin of one cell height keeps them, and
    // text far off the clip never reaches Qt with coordinates it cannot handle.
    const int64_t margin = metrics.height();
    if (IsEmpty(Intersect(clip, int64_t{cell.left} - margin, int64_t{cell.top} - margin,
            int64_t{cell.right} + margin, int64_t{cell.bottom} + margin))) {
        return;
    }
    WithPainter([&](QPainter& p) {
        // A frame's painter goes on to other calls: they must find it as it was.
        p.save();
        p.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
        p.setFont(font);
        p.setPen(ToQColor(Font.Color));
        p.drawText(x, y + metrics.ascent(), s);
        p.restore();
    });
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    if (!IsDrawable()) {
        return;
    }
    Fill(Cell(x, y, TextWidth(text), TextHeight(text)), Brush.Color);
    WriteText(x, y, text, TRect{0, 0, Width(), Height()});
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text)
{
    if (!IsDrawable()) {
        return;
    }
    Fill(rect, Brush.Color);
    WriteText(x, y, text, Clipped(rect));
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& src)
{
    if (!IsDrawable() || !source.IsDrawable() || IsEmpty(dest) || IsEmpty(src)) {
        return;
    }
    // A shallow copy: when source and destination share the image, writing detaches ours
    // and the copy keeps the pixels as they were before.
    const QImage from = *source.FImage;
    const int64_t dw = dest.Width();
    const int64_t dh = dest.Height();
    const int64_t sw = src.Width();
    const int64_t sh = src.Height();
    const TRect area = Clipped(dest);
    for (int64_t y = area.top; y < area.bottom; ++y) {
        const int64_t sy = src.top + (y - dest.top) * sh / dh;
        if (sy < 0 || sy >= from.height()) {
            continue;
        }
        const QRgb* in = ConstRow(from, static_cast<int>(sy));
        QRgb* out = WritableRow(static_cast<int>(y));
        for (int64_t x = area.left; x < area.right; ++x) {
            // Same widths, the common case, need no division per pixel.
            const int64_t sx = src.left + (sw == dw ? x - dest.left : (x - dest.left) * sw / dw);
            if (sx >= 0 && sx < from.width()) {
                out[x] = 0xFF000000u | in[sx];
            }
        }
    }
}

void TCanvas::Draw(int32_t x, int32_t y, const QImage& picture)
{
    if (!IsDrawable() || picture.isNull()) {
        return;
    }
    const QImage pic = picture.format() == QImage::Format_ARGB32
        ? picture
        : picture.convertToFormat(QImage::Format_ARGB32);
    const TRect area = Clipped(Cell(x, y, pic.width(), pic.height()));
    for (int32_t cy = area.top; cy < area.bottom; ++cy) {
        const QRgb* in = ConstRow(pic, cy - y);
        QRgb* out = WritableRow(cy);
        for (int32_t cx = area.left; cx < area.right; ++cx) {
            const QRgb c = in[cx - x];
            if (qAlpha(c) != 0) {
                out[cx] = 0xFF000000u | c;
            }
        }
    }
}

TColor TCanvas::Pixel(int x, int y) const
{
    if (!IsDrawable() || x < 0 || y < 0 || x >= Width() || y >= Height()) {
        return clInvalid;
    }
    return FromQRgb(FImage->pixel(x, y));
}
