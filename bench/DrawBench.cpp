/*
 * Times drawing onto a back buffer's canvas: a twelve-rectangle board in play, the same board with
 * its remaining list cleared and a miss count of 0 or 3, and the title screen. Each benchmark
 * makes the widget application first, and all of them share one sprite sheet. Only the draw call
 * sits inside the timed loop.
 */
#include <benchmark/benchmark.h>

#include "BenchApplication.h"
#include "base/Application.h"
#include "base/Random.h"
#include "game/GamePattern.h"
#include "game/GameScreen.h"
#include "game/GameTitle.h"
#include "game/SpriteSheet.h"

namespace {

const TImageList& Sheet()
{
    // Loaded on the first call, which each benchmark makes only after EnsureApplication, once for
    // the whole program.
    static const TImageList sheet = LoadSpriteSheet();
    return sheet;
}

TGamePattern FullPattern()
{
    // A fixed seed gives every run the same twelve rectangles to draw.
    RandomSeed(3);
    TGamePattern pattern;
    pattern.FCount = 12;
    pattern.Generate();
    pattern.StartTry();
    return pattern;
}

} // namespace

static void BM_DrawBoardInPlay(benchmark::State& state)
{
    EnsureApplication();
    TGameScreen screen;
    TGamePattern pattern = FullPattern();
    pattern.FSelected = pattern.ExpectedIndex();
    for (auto _ : state) {
        pattern.Draw(screen.FBitmap->Canvas(), Sheet());
    }
}
BENCHMARK(BM_DrawBoardInPlay)->Unit(benchmark::kMicrosecond);

static void BM_DrawBoardWithBubble(benchmark::State& state)
{
    EnsureApplication();
    TGameScreen screen;
    TGamePattern pattern = FullPattern();
    pattern.FRemaining.clear();
    pattern.FMissCount = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        pattern.Draw(screen.FBitmap->Canvas(), Sheet());
    }
}
BENCHMARK(BM_DrawBoardWithBubble)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

static void BM_DrawTitle(benchmark::State& state)
{
    EnsureApplication();
    SetApplicationTitle("Quillory");
    TGameScreen screen;
    TGameTitle title;
    for (auto _ : state) {
        title.Draw(screen.FBitmap->Canvas(), Sheet());
    }
}
BENCHMARK(BM_DrawTitle)->Unit(benchmark::kMicrosecond);
