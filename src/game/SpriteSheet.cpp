#include "game/SpriteSheet.h"

#include <QImage>

// The sheet stays a plain text picture in res/, readable and diffable; XPM is C, so it is
// compiled in as it stands.
#include "../../res/sprites.xpm"

TImageList LoadSpriteSheet()
{
    return TImageList::FromSheet(QImage(sprites_xpm), SpriteCount, SpriteSize, SpriteSize);
}
