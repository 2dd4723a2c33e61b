#include "game/GameScreen.h"

#include "base/Types.h"

TGameScreen::TGameScreen() : FBitmap(new TBitmap)
{
    FBitmap->SetWidth(BoardWidth);
    FBitmap->SetHeight(BoardHeight);
    // All text on the board is written in this one font; painters change only its colour.
    TFont& font = FBitmap->Canvas().Font;
    font.Charset = DEFAULT_CHARSET;
    font.Name = "Arial";
    font.Height = -17;
    font.Bold = true;
}

TGameScreen::~TGameScreen()
{
    delete FBitmap;
}
