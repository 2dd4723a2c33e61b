#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "base/Color.h"
#include "base/Types.h"

// The character set a font names. Text is Unicode throughout, so painting ignores it; it is
// carried only as part of a font's description.
inline constexpr int DEFAULT_CHARSET = 1;

struct TBrush {
    TColor Color = clWhite;
};

struct TPen {
    TColor Color = clBlack;
};

// Height below zero is the character height in pixels (the em size), above zero the height
// of the whole text cell; zero picks the default size.
struct TFont {
    TColor Color = clBlack;
    std::string Name = "Arial";
    int Height = -11;
    bool Bold = false;
    int Charset = DEFAULT_CHARSET;
};

// The Qt font a canvas writes `font` in.
QFont QtFontOf(const TFont& font);

// Draws on a 32-bit image that someone else owns, with the rules the board's pictures were
// designed for: rectangles exclude their right and bottom edge, nothing is antialiased, and
// every pixel gets exactly one of the colours in use. A canvas without an image, or
// coordinates anywhere off the image, draw nothing there.
class TCanvas {
public:
    explicit TCanvas(QImage* image = nullptr);

    TBrush Brush;
    TPen Pen;
    TFont Font;

    int Width() const;
    int Height() const;

    void FillRect(const TRect& rect);
    // A one-pixel border just inside rect, in the brush colour.
    void FrameRect(const TRect& rect);
    // Outline in the pen colour, inside in the brush colour; corners rounded by an
    // ellipse x3 wide and y3 high.
    void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);

    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;
    // Text whose cell starts at (x, y), in the font colour on the brush colour.
    void TextOut(int x, int y, const std::string& text);
    // Fills rect with the brush, then writes text with its cell at (x, y), clipped to rect.
    void TextRect(const TRect& rect, int x, int y, const std::string& text);

    // Copies src of source onto dest, scaling to the nearest pixel when the sizes differ.
    // Pixels that fall outside either image are left alone.
    void CopyRect(const TRect& dest, const TCanvas& source, const TRect& src);
    // Stamps a picture with its top-left pixel at (x, y): pixels with any opacity replace
    // the canvas, fully transparent ones leave it.
    void Draw(int32_t x, int32_t y, const QImage& picture);

    // The colour at (x, y), or clInvalid off the canvas.
    TColor Pixel(int x, int y) const;

private:
    friend class TCanvasFrame;

    // While a frame is open every drawing call shares its painter.
    void BeginFrame();
    void EndFrame();
    template <class Steps>
    void WithPainter(Steps&& steps);
    // Pixels about to be written directly; the frame's painter must go on seeing them.
    QRgb* WritableRow(int y);

    bool IsDrawable() const;
    TRect Clipped(const TRect& rect) const;
    void Fill(const TRect& rect, TColor color);
    void WriteText(int x, int y, const std::string& text, const TRect& clip);
    const QFont& CurrentFont() const;

    QImage* FImage;
    std::unique_ptr<QPainter> FFramePainter;
    int FFrameDepth = 0;

    // The Qt font is rebuilt only when the font settings change.
    mutable QFont FQtFont;
    mutable TFont FQtFontFor;
    mutable bool FQtFontValid = false;
};
