#include <string>

#include "drawing/Canvas.h"
#include "drawing/ImageList.h"
#include "game/GameColors.h"
#include "game/GamePattern.h"
#include "game/SpriteSheet.h"
#include "texts/GameTexts.h"

namespace {

// The status icon sits centred on the board's middle, the bubble's tail right above it.
constexpr int32_t IconX = BoardCenterX - SpriteSize / 2;
constexpr int32_t IconY = BoardCenterY - SpriteSize / 2;
constexpr int32_t TailY = IconY - SpriteSize;
// The bubble covers the tail's upper twelve rows; the rest points down at the icon.
constexpr int32_t BubbleBottom = TailY + SpriteSize / 2;

void DrawResultBubble(TCanvas& canvas, const std::string& text)
{
    const int w = canvas.TextWidth(text);
    const int h = canvas.TextHeight(text);
    const int x1 = BoardCenterX - (w / 2 + 8);
    const int y1 = BubbleBottom - (h + 12);
    canvas.Brush.Color = clWhite;
    canvas.Pen.Color = canvas.Brush.Color;
    canvas.RoundRect(x1, y1, x1 + w + 16, y1 + h + 12, 8, 6);
    canvas.Brush.Color = clWhite;
    canvas.Font.Color = clBlack;
    canvas.TextOut(x1 + 8, y1 + 6, text);
}

} // namespace

void TGamePattern::DrawFrame(TCanvas& canvas, const TRect& rect, bool selected) const
{
    canvas.Brush.Color = selected ? clYellow : clGreen;
    canvas.FrameRect(rect);
    canvas.FrameRect(TRect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1});
}

// The offsets put each flower's centre on or just inside its corner; the right and
// bottom ones are 14, not 13, and the board's pictures were drawn that way.
void TGamePattern::DrawCorners(TCanvas& canvas, const TImageList& images, const TRect& rect, bool selected) const
{
    const int32_t index = selected ? siFlowerLit : siFlower;
    images.Draw(canvas, rect.left - 11, rect.top - 11, index, true);
    images.Draw(canvas, rect.right - 14, rect.top - 11, index, true);
    images.Draw(canvas, rect.left - 11, rect.bottom - 14, index, true);
    images.Draw(canvas, rect.right - 14, rect.bottom - 14, index, true);
}

void TGamePattern::Draw(TCanvas& canvas, const TImageList& images) const
{
    if (FTryCount <= 0) {
        return;
    }
    canvas.Brush.Color = clWhite;
    canvas.FillRect(TRect{0, 0, BoardWidth, BoardHeight});
    canvas.Brush.Color = clFieldGreen;
    canvas.FillRect(TRect{4, 3, BoardWidth - 4, BoardHeight - 3});

    const bool empty = FRemaining.empty();
    if (empty && FMissCount <= 0) {
        // A perfect try shows where every rectangle was.
        for (const TRect& r : FRectangles) {
            DrawCorners(canvas, images, r, true);
        }
    } else {
        // An index that no longer names a remaining rectangle highlights nothing.
        const int32_t count = static_cast<int32_t>(FRemaining.size());
        const int32_t selected = FSelected >= 0 && FSelected < count ? FSelected : -1;
        canvas.Brush.Color = clLime;
        for (const TRect& r : FRemaining) {
            canvas.FillRect(r);
        }
        // The selected rectangle goes last each time so that its yellow lies over the rest.
        for (int32_t i = 0; i < count; ++i) {
            if (i != selected) {
                DrawFrame(canvas, FRemaining[static_cast<size_t>(i)], false);
            }
        }
        if (selected >= 0) {
            DrawFrame(canvas, FRemaining[static_cast<size_t>(selected)], true);
        }
        for (int32_t i = 0; i < count; ++i) {
            if (i != selected) {
                DrawCorners(canvas, images, FRemaining[static_cast<size_t>(i)], false);
            }
        }
        if (selected >= 0) {
            DrawCorners(canvas, images, FRemaining[static_cast<size_t>(selected)], true);
        }
    }

    const int32_t icon = !empty ? siChestClosed : (FMissCount > 0 ? siChestOpen : siCake);
    images.Draw(canvas, IconX, IconY, icon, true);
    if (!empty) {
        return;
    }
    images.Draw(canvas, IconX, TailY, siBubbleTail, true);
    DrawResultBubble(canvas, ResultText(FMissCount));
}
