#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include <QImage>
#include <QRegion>

#include "audio/SoundOutput.h"
#include "base/Clock.h"
#include "base/Random.h"
#include "game/GameBox.h"
#include "game/SpriteSheet.h"
#include "support/ScriptedClock.h"
#include "support/ScriptedRandom.h"

inline void PrintTo(TGameState state, std::ostream* os)
{
    static const char* const names[] = {"gsTitle", "gsNewGame", "gsRetry", "gsFinished", "gsHalted", "gsCreated"};
    if (state < std::size(names)) {
        *os << names[state];
    } else {
        *os << "state " << static_cast<int>(state);
    }
}

inline void PrintTo(const TRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

inline void PrintTo(const TPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

// Notes every effect the game starts, by the prepared sound it hands over.
class TRecordingSound : public TSoundPlayer {
public:
    void Play(const TPreparedWave& wave) override { FPlayed.push_back(&wave); }
    void Stop() override { ++FStops; }

    std::vector<const TPreparedWave*> FPlayed;
    int FStops = 0;
};

// A box that counts how often it asks for a repaint, notes what it asked for, and counts
// how often it really paints.
class TWatchedBox : public TGameBox {
public:
    using TGameBox::TGameBox;

    void Repaint(const QRegion& area) override
    {
        ++FRepaints;
        FAsked = area;
        TGameBox::Repaint(area);
    }

    int FRepaints = 0;
    QRegion FAsked;
    int FPaints = 0;

protected:
    void Paint(const QRegion& area) override
    {
        ++FPaints;
        TGameBox::Paint(area);
    }
};

// Takes the box's notifications and notes what the box looked like at that moment.
class TChangeListener : public TObject {
public:
    explicit TChangeListener(const TWatchedBox*& box) : FBox(box) {}

    void Changed(TObject* sender)
    {
        ++FCount;
        FSender = sender;
        FStates.push_back(FBox->FState);
        FRepaintsSeen = FBox->FRepaints;
    }

    const TWatchedBox*& FBox;
    int FCount = 0;
    TObject* FSender = nullptr;
    std::vector<TGameState> FStates;
    int FRepaintsSeen = 0;
};

// Where each rectangle's edges sit among the twelve places the generator offers for that
// edge (0 outermost, 11 innermost).
struct TSlots {
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;
};

// The rectangle the generator makes from these places.
inline TRect RectOf(const TSlots& s)
{
    return {16 + 16 * s.left, 16 + 12 * s.top, 432 - 16 * s.right, 328 - 12 * s.bottom};
}

// The draws that make the generator lay exactly these rectangles (one attempt: their
// areas must differ), followed by the marker's corner (top-left) and a tick that does not
// blink.
std::vector<int32_t> PatternDraws(const std::vector<TSlots>& rectangles);

// Three rectangles in a cross over a central block, so that every one of them has spots
// of its own from the start and can be taken out of turn:
//   0 a wide band, 1 a tall band, 2 the central block (largest, due first).
inline const std::vector<TSlots> CrossSlots = {{0, 0, 8, 8}, {7, 8, 0, 0}, {3, 3, 3, 3}};
inline constexpr TRect CrossRects[3] = {{16, 112, 432, 232}, {128, 16, 304, 328}, {64, 52, 384, 292}};
// A spot covered by rectangle k alone.
inline constexpr TPoint CrossOwn[3] = {{20, 150}, {200, 20}, {70, 60}};
// A spot covered by rectangles 0 and 2.
inline constexpr TPoint CrossShared = {70, 150};
// A spot no rectangle covers.
inline constexpr TPoint CrossEmpty = {4, 4};
inline constexpr TPoint BoardCentre = {BoardCenterX, BoardCenterY};

const TImageList& Sheet();

enum TEffect : int { efUnknown = -1, efClick = 0, efGood = 1, efMiss = 2 };

// A box with the sprite sheet lent to it, its sound going to a recorder, its random draws
// scripted and its OnChange observed. The frame timer thread runs, but its clock stands
// still, so ticks come only when a test calls Tick itself.
class GameBoxTest : public testing::Test {
protected:
    void SetUp() override;

    // The random source hands out exactly these draws from now on (repeating them).
    void Script(std::vector<int32_t> draws);
    // A new game on the cross pattern; nothing played or sounded yet.
    void StartCross();
    // Presses and releases each spot in turn.
    void PressAll(const std::vector<TPoint>& spots);
    void PressCentre() { FBox->PressAt(BoardCentre.x, BoardCentre.y); }
    // The effects started so far, by kind; forgets them.
    std::vector<int> TakeEffects();
    // The rectangle the highlight is on, or none.
    const TRect* Selected() const;
    // The picture the box should hold in the state it is in now.
    QImage ExpectedPicture() const;
    QImage BackBuffer() const { return FBox->FScreen->FBitmap->Image().copy(); }

    TRecordingSound FSoundOut;
    TSoundPlayerOverride FSoundGuard{FSoundOut};
    TScriptedClock FClock;
    TClockOverride FClockGuard{FClock};
    std::unique_ptr<TScriptedRandom> FRandom;
    std::unique_ptr<TRandomOverride> FRandomGuard;
    const TWatchedBox* FBoxSeen = nullptr;
    TChangeListener FListener{FBoxSeen};
    // Last, so that it goes first: its sound and timer still reach the guards above.
    std::unique_ptr<TWatchedBox> FBox;
};

// The perfect order on the cross pattern, and an order that misses once.
inline const std::vector<TPoint> CrossPerfect = {CrossOwn[2], CrossOwn[1], CrossOwn[0]};
inline const std::vector<TPoint> CrossOneMiss = {CrossOwn[0], CrossOwn[2], CrossOwn[1]};
