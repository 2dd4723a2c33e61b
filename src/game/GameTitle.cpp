#include "game/GameTitle.h"

#include <string>

#include "base/Application.h"
#include "base/Types.h"
#include "game/GameColors.h"

TGameTitle::~TGameTitle() = default;

void TGameTitle::Draw(TCanvas& canvas, const TImageList&)
{
    canvas.Brush.Color = clFieldGreen;
    canvas.Font.Color = clYellow;
    const std::string& title = ApplicationTitle();
    const int h = canvas.TextHeight(title);
    const int w = canvas.TextWidth(title);
    // Truncating toward zero: a title wider than the board starts left of it.
    const int x = (BoardWidth - w) / 2;
    const int y = (BoardHeight - h) / 2;
    canvas.TextRect(TRect{0, 0, BoardWidth, BoardHeight}, x, y, title);
}
