/*
 * Times generating patterns of six and twelve rectangles, and ExpectedIndex on a full, freshly
 * started pattern of twelve.
 */
#include <benchmark/benchmark.h>

#include "base/Random.h"
#include "game/GamePattern.h"

static void BM_Generate(benchmark::State& state)
{
    RandomSeed(1);
    TGamePattern p;
    p.FCount = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        p.Generate();
        // Keeps the generated rectangles live, so the compiler cannot drop Generate.
        benchmark::DoNotOptimize(p.FRectangles.data());
    }
}
BENCHMARK(BM_Generate)->Arg(6)->Arg(12);

static void BM_ExpectedIndexFullPattern(benchmark::State& state)
{
    RandomSeed(2);
    TGamePattern p;
    p.FCount = 12;
    p.Generate();
    p.StartTry();
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.ExpectedIndex());
    }
}
BENCHMARK(BM_ExpectedIndexFullPattern);
