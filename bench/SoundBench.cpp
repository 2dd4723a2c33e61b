#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "audio/SdlSoundPlayer.h"
#include "audio/SoundOutput.h"
#include "sound/GameSound.h"

namespace {

// The shipped effects from beside the program, played on the dummy driver unless another
// one is asked for: what a press costs the main thread, from the call to its return.
void PlayEffect(benchmark::State& state, TSoundKind kind)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TGameSound sound;
    if (!sound.FWaves[kind]) {
        state.SkipWithError("the effects must lie in Sound/ beside the benchmark program");
        return;
    }
    // The device opens on the output's own thread; once it is up, each press only hands a
    // sound over.
    sound.Play(kind);
    WaitUntilSoundOutputSettled();
    for (auto _ : state) {
        sound.Play(kind);
    }
    sound.Stop();
    ShutdownSoundOutput();
}

} // namespace

static void BM_PlayClick(benchmark::State& state) { PlayEffect(state, 0); }
BENCHMARK(BM_PlayClick)->Unit(benchmark::kMicrosecond);

static void BM_PlayGood(benchmark::State& state) { PlayEffect(state, 1); }
BENCHMARK(BM_PlayGood)->Unit(benchmark::kMicrosecond);

static void BM_PlayMiss(benchmark::State& state) { PlayEffect(state, 2); }
BENCHMARK(BM_PlayMiss)->Unit(benchmark::kMicrosecond);

// Where the conversion went: reading and preparing the three effects, once at start.
static void BM_LoadEffects(benchmark::State& state)
{
    for (auto _ : state) {
        TGameSound sound;
        benchmark::DoNotOptimize(sound.FPrepared);
    }
}
BENCHMARK(BM_LoadEffects)->Unit(benchmark::kMillisecond);

// The first press of a game: the output has not opened its device yet, and Play must not
// wait for that.
static void BM_FirstPlay(benchmark::State& state)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TGameSound sound;
    if (!sound.FWaves[0]) {
        state.SkipWithError("the effects must lie in Sound/ beside the benchmark program");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto player = std::make_unique<TSdlSoundPlayer>();
        state.ResumeTiming();
        player->Play(sound.FPrepared[0]);
        state.PauseTiming();
        player->WaitUntilSettled();
        player.reset();
        state.ResumeTiming();
    }
}
// Each round makes a player and opens a device: a fixed number of rounds, not a time.
BENCHMARK(BM_FirstPlay)->Unit(benchmark::kMicrosecond)->Iterations(200);
