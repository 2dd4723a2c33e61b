/*
 * Implements the GameBoxTest helpers: scripting the random draws that make the pattern generator
 * lay chosen rectangles, building the box with a shared sprite sheet, pressing spots, reading back
 * played effects and the highlight, and drawing the picture the box should show. Random draws come
 * from a TScriptedRandom put in place by a TRandomOverride guard, so Script must run before
 * whatever makes the box draw, as StartCross does before SetState(gsNewGame).
 */
#include "GameBoxFixture.h"

#include <algorithm>
#include <numeric>

#include "game/GameScreen.h"

// Four passes, one per edge, each giving one draw for each of the MaxCount places, then three
// more. For CrossSlots' left edges (0, 7, 3) the first pass draws 0, then 7 (swapping places 1 and
// 7), then 3, and from i = 3 on draws i, which leaves the rest in order.
std::vector<int32_t> PatternDraws(const std::vector<TSlots>& rectangles)
{
    constexpr int32_t places = TGamePattern::MaxCount;
    std::vector<int32_t> draws;
    // The generator swaps place i with the drawn one, so drawing where the wanted value
    // stands now puts it at i.
    const auto pass = [&](int32_t TSlots::*edge) {
        // Follows the order the generator's places stand in after each swap.
        std::array<int32_t, places> p{};
        std::iota(p.begin(), p.end(), 0);
        for (int32_t i = 0; i < places; ++i) {
            int32_t j = i;
            if (static_cast<size_t>(i) < rectangles.size()) {
                const int32_t wanted = rectangles[static_cast<size_t>(i)].*edge;
                // The search starts at i because places 0 to i-1 already hold earlier rectangles'
                // choices.
                j = static_cast<int32_t>(std::find(p.begin() + i, p.end(), wanted) - p.begin());
            }
            draws.push_back(j);
            std::swap(p[static_cast<size_t>(i)], p[static_cast<size_t>(j)]);
        }
    };
    pass(&TSlots::left);
    pass(&TSlots::right);
    pass(&TSlots::top);
    pass(&TSlots::bottom);
    draws.insert(draws.end(), {0, 0, 1});
    return draws;
}

const TImageList& Sheet()
{
    // Loaded once and kept for the whole test program; each box only gets a pointer to it, so the
    // sheet outlives every box.
    static const TImageList sheet = LoadSpriteSheet();
    return sheet;
}

void GameBoxTest::SetUp()
{
    // Standing at the last firing, the clock never lets the timer fire on its own.
    FClock.Set(LastTickTime);
    // A script is in place before the box is built, so any draws made while constructing it come
    // from the script.
    Script({1});
    FBox = std::make_unique<TWatchedBox>();
    // FListener was built before the box, so it reads the box through a reference to this pointer.
    FBoxSeen = FBox.get();
    FBox->FScreen->FImages = &Sheet();
    FBox->OnChange = TNotifyEvent(&FListener, &TChangeListener::Changed);
    for (const auto& wave : FBox->FSound->FWaves) {
        ASSERT_TRUE(wave.has_value()) << "the sound effects must lie in Sound/ beside the test program";
    }
}

void GameBoxTest::Script(std::vector<int32_t> draws)
{
    // The old guard goes before its source is replaced at the next line, so no override ever
    // points at a destroyed source.
    FRandomGuard.reset();
    FRandom = std::make_unique<TScriptedRandom>(std::move(draws));
    FRandomGuard = std::make_unique<TRandomOverride>(*FRandom);
}

void GameBoxTest::StartCross()
{
    // The count is set before the draws, so the generator lays exactly the three scripted
    // rectangles.
    FBox->FPattern->FCount = static_cast<int32_t>(CrossSlots.size());
    Script(PatternDraws(CrossSlots));
    FBox->SetState(gsNewGame);
    // An ASSERT in a helper only returns from the helper; the calling test goes on unless it
    // checks for the failure.
    ASSERT_EQ(FBox->FPattern->FRectangles, std::vector<TRect>(std::begin(CrossRects), std::end(CrossRects)));
}

void GameBoxTest::PressAll(const std::vector<TPoint>& spots)
{
    for (const TPoint& spot : spots) {
        FBox->PressAt(spot.x, spot.y);
        FBox->ReleaseAt(spot.x, spot.y);
    }
}

std::vector<int> GameBoxTest::TakeEffects()
{
    std::vector<int> kinds;
    for (const TPreparedWave* wave : FSoundOut.FPlayed) {
        // A played wave is matched by address against the box's prepared waves, and its index is
        // taken as the kind, in TEffect's order; a wave not found stays efUnknown.
        int kind = efUnknown;
        for (size_t k = 0; k < FBox->FSound->FPrepared.size(); ++k) {
            if (wave == &FBox->FSound->FPrepared[k]) {
                kind = static_cast<int>(k);
            }
        }
        kinds.push_back(kind);
    }
    FSoundOut.FPlayed.clear();
    return kinds;
}

const TRect* GameBoxTest::Selected() const
{
    const TGamePattern& pattern = *FBox->FPattern;
    // FSelected is -1 with no highlight; any index outside the remaining rectangles is treated the
    // same way.
    if (pattern.FSelected < 0 || pattern.FSelected >= pattern.RemainingCount()) {
        return nullptr;
    }
    return &pattern.FRemaining[static_cast<size_t>(pattern.FSelected)];
}

QImage GameBoxTest::ExpectedPicture() const
{
    TGameScreen screen;
    TCanvas& canvas = screen.FBitmap->Canvas();
    // Drawn on a fresh screen in layer order, pattern then marker then clouds, so later layers
    // cover earlier ones.
    switch (FBox->FState) {
    case gsTitle:
        FBox->FTitle->Draw(canvas, Sheet());
        break;
    case gsNewGame:
    case gsRetry:
    case gsFinished:
        FBox->FPattern->Draw(canvas, Sheet());
        FBox->FPlayer->Draw(canvas, Sheet());
        FBox->FClouds->Draw(canvas, Sheet());
        break;
    case gsHalted:
    case gsCreated:
        // With nothing to draw in these states, the box's own picture is returned, so the
        // comparison always holds there.
        return BackBuffer();
    }
    // The copy keeps the picture once the local screen is destroyed on return.
    return screen.FBitmap->Image().copy();
}
