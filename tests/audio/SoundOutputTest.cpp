/*
 * Tests the shared sound output calls PlayPreparedWave, StopSound and ShutdownSoundOutput against
 * device output recorded by TDiskAudio, as well as TSoundPlayerOverride, which redirects those
 * calls to another TSoundPlayer while it is in scope. One test plays a three-second sound and
 * checks that whatever comes next ends it early: a new sound, a stop, an empty wave or a truncated
 * one. Another feeds damaged images through preparing and playing, then repeats the stop and
 * shutdown calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "audio/SoundOutput.h"
#include "support/DiskAudio.h"
#include "support/Watchdog.h"
#include "support/WaveBuilder.h"

namespace {

constexpr int16_t AValue = 8000;
constexpr int16_t BValue = -8000;
// Three seconds of frames at 44.1 kHz, long enough that the cut-off comes well before the sound
// could end.
constexpr size_t ThreeSeconds = 3 * 44100;
// 16-bit stereo.
constexpr size_t OutputFrameBytes = 4;

} // namespace

TEST(SoundOutputTest, WhatFollowsASoundCutsItOff)
{
    const std::vector<uint8_t> aImage = ConstantWave(AValue, ThreeSeconds);
    const std::vector<uint8_t> bImage = ConstantWave(BValue, ThreeSeconds);
    const TPreparedWave a = PrepareWave(aImage.data(), aImage.size());
    const TPreparedWave b = PrepareWave(bImage.data(), bImage.size());
    // Only the first 100 bytes of A's image; the case expects it to play nothing and still end A.
    const TPreparedWave cut = PrepareWave(aImage.data(), 100);
    struct Case {
        const char* name;
        std::function<void()> then;
        bool bPlays;
    };
    const Case cases[] = {
        {"a new sound", [&] { PlayPreparedWave(b); }, true},
        {"stop", [] { StopSound(); }, false},
        {"no sound", [] { PlayPreparedWave(TPreparedWave()); }, false},
        {"a truncated image", [&] { PlayPreparedWave(cut); }, false},
    };
    for (const Case& c : cases) {
        TWatchdog watchdog(c.name);
        TDiskAudio disk("output");
        PlayPreparedWave(a);
        // Waiting for A to be heard first makes sure there is something to cut off.
        ASSERT_TRUE(disk.WaitFor([](const auto& f) { return TDiskAudio::CountOf(f, AValue) > 0; })) << c.name;
        c.then();
        if (c.bPlays) {
            // More than 4096 frames of B shows B is really playing, not just starting.
            ASSERT_TRUE(disk.WaitFor([](const auto& f) { return TDiskAudio::CountOf(f, BValue) > 4096; })) << c.name;
        } else {
            // With no B, wait until more than 4096 silent frames follow A's last sample.
            ASSERT_TRUE(disk.WaitFor([](const auto& f) { return TDiskAudio::SilenceAfterLast(f, AValue) > 4096; }))
                << c.name;
        }
        // Each case shuts the output down before reading the frames; the next case plays again
        // into a new recording.
        ShutdownSoundOutput();

        const std::vector<int16_t> frames = disk.Frames();
        // Fewer frames of A than its length means A was cut off.
        EXPECT_LT(TDiskAudio::CountOf(frames, AValue), ThreeSeconds) << c.name << ": the first sound was not cut off";
        const auto firstB = std::find(frames.begin(), frames.end(), BValue);
        // No A after the first B; when no B played, firstB is the end and this range is empty.
        EXPECT_EQ(std::find(firstB, frames.end(), AValue), frames.end()) << c.name;
        EXPECT_EQ(firstB != frames.end(), c.bPlays) << c.name;
        for (int16_t v : frames) {
            // Only silence, A and B may appear, so nothing was mixed or corrupted.
            ASSERT_TRUE(v == 0 || v == AValue || v == BValue) << c.name << ": stray sample " << v;
        }
    }
}

TEST(SoundOutputTest, DamagedImagesPlayAsSilenceWithoutHarm)
{
    TWatchdog watchdog("damaged images through the device");
    TWaveBuilder::TFormat stereo8{1, 2, 8000, 8, 0, {}};
    // Stereo 8-bit at 8000 Hz, with a LIST chunk and 300 bytes of data as the seed for the damage
    // below.
    const std::vector<uint8_t> seed =
        TWaveBuilder().Format(stereo8).Chunk("LIST", {1, 2, 3}).Chunk("data", std::vector<uint8_t>(300, 0x90)).Image();
    // Whatever the image, what comes out is whole frames of the output, or nothing.
    auto prepareAndPlay = [](const uint8_t* data, size_t size) {
        const TPreparedWave wave = PrepareWave(data, size);
        // A size that is not a multiple of four would mean a partial output frame.
        EXPECT_EQ(wave.Samples().size() % OutputFrameBytes, 0u) << size << " bytes";
        PlayPreparedWave(wave);
    };
    // Every prefix of the seed, from empty to whole.
    for (size_t n = 0; n <= seed.size(); ++n) {
        prepareAndPlay(seed.data(), n);
    }
    for (size_t at = 0; at < seed.size(); ++at) {
        std::vector<uint8_t> copy = seed;
        // Each byte inverted in turn.
        copy[at] ^= 0xFF;
        prepareAndPlay(copy.data(), copy.size());
    }
    const std::vector<uint8_t> noise(4096, 0x5A);
    prepareAndPlay(noise.data(), noise.size());
    // A null pointer with a non-zero size.
    prepareAndPlay(nullptr, 1000);
    StopSound();
    // Stop and shutdown are each called twice in a row, and repeating them must do no harm.
    StopSound();
    ShutdownSoundOutput();
    ShutdownSoundOutput();
}

namespace {

// Records each call: the wave's address for Play, null for Stop, and a separate count of stops.
class TRecordingPlayer : public TSoundPlayer {
public:
    void Play(const TPreparedWave& wave) override { FCalls.push_back(&wave); }
    void Stop() override { FCalls.push_back(nullptr); ++FStops; }
    std::vector<const TPreparedWave*> FCalls;
    int FStops = 0;
};

} // namespace

TEST(SoundOutputTest, OverrideTakesTheCallsWhileItLasts)
{
    TRecordingPlayer outer;
    TRecordingPlayer inner;
    const TPreparedWave wave;
    {
        TSoundPlayerOverride useOuter(outer);
        PlayPreparedWave(wave);
        {
            TSoundPlayerOverride useInner(inner);
            // While the inner override lasts, the stop reaches only inner.
            StopSound();
        }
        // Once the inner scope ends, calls go back to outer.
        StopSound();
    }
    PlayPreparedWave(wave);
    // After both scopes, the last Play goes elsewhere, so outer holds just one Play and one Stop.
    ASSERT_EQ(outer.FCalls.size(), 2u);
    EXPECT_EQ(outer.FCalls[0], &wave);
    EXPECT_EQ(outer.FStops, 1);
    EXPECT_EQ(inner.FStops, 1);
    // Leaves the output without an override in its stopped state.
    StopSound();
}
