#include "game/GamePlayer.h"

#include "base/Random.h"
#include "base/Types.h"
#include "game/SpriteSheet.h"

namespace {

// Centres that put the picture flush into a corner of the board.
constexpr int32_t NearX = SpriteSize / 2;
constexpr int32_t FarX = BoardWidth - SpriteSize / 2;
constexpr int32_t NearY = SpriteSize / 2;
constexpr int32_t FarY = BoardHeight - SpriteSize / 2;

// One blink in this many ticks: about every three seconds at the 50 ms tick.
constexpr int32_t BlinkChance = 64;
// Ticks the eyes stay closed.
constexpr int32_t BlinkTicks = 2;

} // namespace

void TGamePlayer::PlaceAtCorner()
{
    FX = RandomDraw() % 2 == 1 ? FarX : NearX;
    FY = RandomDraw() % 2 == 1 ? FarY : NearY;
}

void TGamePlayer::Hide()
{
    FX = -1;
    FY = -1;
}

void TGamePlayer::MoveTo(int32_t x, int32_t y)
{
    FX = x;
    FY = y;
}

bool TGamePlayer::Tick()
{
    if (FBlink > 0) {
        --FBlink;
        // Only the tick that opens the eyes again changes the picture.
        return FBlink <= 0;
    }
    if (RandomDraw() % BlinkChance != 0) {
        return false;
    }
    FBlink = BlinkTicks;
    return true;
}

void TGamePlayer::Draw(TCanvas& canvas, const TImageList& images) const
{
    if (FX == -1 && FY == -1) {
        return;
    }
    const int32_t index = FBlink > 0 ? siMarkerBlink : siMarker;
    images.Draw(canvas, FX - SpriteSize / 2, FY - SpriteSize / 2, index, true);
}
