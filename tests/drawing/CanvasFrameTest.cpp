#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QImage>

#include "drawing/Bitmap.h"
#include "drawing/Canvas.h"
#include "drawing/CanvasFrame.h"

namespace {

constexpr int Width = 60;
constexpr int Height = 40;

// A small picture with a transparent hole, to stamp.
QImage Stamp()
{
    QImage stamp(6, 5, QImage::Format_ARGB32);
    stamp.fill(qRgba(10, 200, 30, 255));
    stamp.setPixel(2, 2, qRgba(0, 0, 0, 0));
    return stamp;
}

// Every kind of drawing a canvas does, in an order where later calls lie over earlier ones
// and each finds the painter's settings as the previous left them.
void DrawEverything(TCanvas& canvas)
{
    canvas.Brush.Color = 0x00C000;
    canvas.FillRect(TRect{0, 0, Width, Height});
    canvas.Brush.Color = 0xFFFF00;
    canvas.FrameRect(TRect{3, 2, 40, 30});
    canvas.Pen.Color = 0x000000;
    canvas.Brush.Color = 0xFFFFFF;
    canvas.RoundRect(10, 8, 50, 26, 8, 6);
    canvas.Font.Bold = true;
    canvas.Font.Height = -13;
    canvas.Font.Color = 0x0000FF;
    canvas.TextRect(TRect{12, 10, 30, 20}, 8, 9, "Quillory");
    canvas.Draw(20, 28, Stamp());
    // Text after a clipped one must not be clipped where that one was.
    canvas.Brush.Color = 0x00FFFF;
    canvas.TextOut(34, 22, "Miss");
    canvas.FillRect(TRect{55, 0, 70, 10});
    canvas.CopyRect(TRect{0, 30, 20, 40}, canvas, TRect{10, 8, 30, 18});
    canvas.FrameRect(TRect{1, 1, 5, 5});
}

QImage Drawn(const std::function<void(TCanvas&)>& draw)
{
    TBitmap bitmap(Width, Height);
    draw(bitmap.Canvas());
    return bitmap.Image().copy();
}

} // namespace

TEST(CanvasFrameTest, AFrameDrawsTheSamePixelsAsSeparateCalls)
{
    const QImage separate = Drawn(DrawEverything);
    struct Case {
        const char* name;
        std::function<void(TCanvas&)> draw;
    };
    const std::vector<Case> cases = {
        {"one frame", [](TCanvas& canvas) {
             const TCanvasFrame frame(canvas);
             DrawEverything(canvas);
         }},
        {"frames nested", [](TCanvas& canvas) {
             const TCanvasFrame outer(canvas);
             {
                 const TCanvasFrame inner(canvas);
                 DrawEverything(canvas);
             }
             canvas.FrameRect(TRect{1, 1, 5, 5});
         }},
        {"one frame after another", [](TCanvas& canvas) {
             {
                 const TCanvasFrame first(canvas);
                 DrawEverything(canvas);
             }
             const TCanvasFrame second(canvas);
             DrawEverything(canvas);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Drawn(c.draw), separate);
    }
}

// Someone holding a copy of the picture makes the canvas's first direct write copy the
// pixels; the frame's painter must paint the canvas's pixels after that, not the old ones.
TEST(CanvasFrameTest, APictureSharedDuringAFrameKeepsItsPixelsAndTheCanvasGetsTheRest)
{
    TBitmap bitmap(Width, Height);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = 0x808080;
    canvas.FillRect(TRect{0, 0, Width, Height});
    QImage kept;
    {
        const TCanvasFrame frame(canvas);
        kept = bitmap.Image();
        canvas.Draw(0, 0, Stamp());
        canvas.Brush.Color = 0x0000FF;
        canvas.FillRect(TRect{10, 10, 20, 20});
    }
    EXPECT_EQ(canvas.Pixel(0, 0), TColor{0x1EC80A});
    EXPECT_EQ(canvas.Pixel(15, 15), TColor{0x0000FF});
    EXPECT_EQ(QColor(kept.pixel(0, 0)), QColor(128, 128, 128));
    EXPECT_EQ(QColor(kept.pixel(15, 15)), QColor(128, 128, 128));
}

TEST(CanvasFrameTest, AFrameOnACanvasWithoutAPictureDrawsNothing)
{
    TCanvas canvas;
    const TCanvasFrame frame(canvas);
    canvas.FillRect(TRect{0, 0, 10, 10});
    canvas.TextOut(0, 0, "x");
    EXPECT_EQ(canvas.Pixel(0, 0), clInvalid);
}
