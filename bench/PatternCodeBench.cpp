/*
 * Times turning a generated pattern's rectangles into a code string and reading that string back,
 * for one, six and twelve rectangles.
 */
#include <benchmark/benchmark.h>

#include "base/Random.h"
#include "game/GamePattern.h"
#include "game/GamePatternCode.h"

namespace {

std::vector<TRect> Pattern(int32_t count)
{
    // Seed 3 makes each count's pattern the same on every run, so encoding and decoding time
    // identical rectangles.
    RandomSeed(3);
    TGamePattern p;
    p.FCount = count;
    p.Generate();
    return p.FRectangles;
}

} // namespace

static void BM_PatternCodeEncode(benchmark::State& state)
{
    const std::vector<TRect> rectangles = Pattern(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(PatternCode(rectangles));
    }
}
BENCHMARK(BM_PatternCodeEncode)->Arg(1)->Arg(6)->Arg(12);

static void BM_PatternCodeDecode(benchmark::State& state)
{
    const std::string code = PatternCode(Pattern(static_cast<int32_t>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadPatternCode(code));
    }
}
BENCHMARK(BM_PatternCodeDecode)->Arg(1)->Arg(6)->Arg(12);
