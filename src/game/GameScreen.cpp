#include "game/GameScreen.h"

#include "base/Types.h"

TGameScreen::TGameScreen() : FBitmap(new TBitmap)
{
    FBitmap->SetWidth(BoardWidth);
    FBitmap->SetHeight(BoardHeight);
    FBitmap->Canvas().Font = BoardFont();
}

// All text on the board is written in this one font; painters change only its colour.
TFont BoardFont()
{
    TFont font;
    font.Charset = DEFAULT_CHARSET;
    font.Name = "Arial";
    font.Height = -17;
    font.Bold = true;
    return font;
}

TGameScreen::~TGameScreen()
{
    delete FBitmap;
}
