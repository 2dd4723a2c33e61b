/*
 * Plays constant-valued waves through the sound output and reads back what reached a disk-backed
 * sink, checking that anything following a sound cuts it off, that damaged images and repeated
 * stop and shutdown calls do no harm, and that TSoundPlayerOverride takes Play and Stop calls
 * while it lives. Because each wave holds one sample value, every frame read back can be told
 * apart as sound A, sound B or silence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/SoundOutput.h"
#include "support/DiskAudio.h"
#include "support/WaveBuilder.h"
#include "support/Watchdog.h"

namespace {

// Opposite signs keep the two sounds apart; 0, AValue and BValue are the only samples accepted in
// the output.
constexpr int16_t AValue = 8000;
constexpr int16_t BValue = -8000;
// 132300 frames, the full length of each wave; fewer A frames than this means A was cut off.
constexpr size_t ThreeSeconds = 3 * 44100;

} // namespace

TEST(SoundOutputTest, WhatFollowsASoundCutsItOff)
{
    const std::vector<uint8_t> a = ConstantWave(AValue, ThreeSeconds);
    const std::vector<uint8_t> b = ConstantWave(BValue, ThreeSeconds);
    // The first 100 bytes of A's image, a wave broken off partway.
    const std::vector<uint8_t> cut(a.begin(), a.begin() + 100);
    struct Case {
        const char* name;
        std::function<void()> then;
        bool bPlays;
    };
    const Case cases[] = {
        {"a new sound", [&] { PlayWaveFromMemory(b.data(), b.size()); }, true},
        {"stop", [] { StopSound(); }, false},
        {"no sound", [] { PlayWaveFromMemory(nullptr, 0); }, false},
        {"a truncated image", [&] { PlayWaveFromMemory(cut.data(), cut.size()); }, false},
    };
    for (const Case& c : cases) {
        TWatchdog watchdog(c.name);
        TDiskAudio disk("output");
        PlayWaveFromMemory(a.data(), a.size());
        // A must be heard before the follow-up runs, so the follow-up meets a sound already
        // playing.
        ASSERT_TRUE(disk.WaitFor([](const auto& f) { return TDiskAudio::CountOf(f, AValue) > 0; })) << c.name;
        c.then();
        if (c.bPlays) {
            // A new sound counts as playing once more than 4096 of its frames arrived; otherwise
            // more than 4096 silent frames must follow the last A.
            ASSERT_TRUE(disk.WaitFor([](const auto& f) { return TDiskAudio::CountOf(f, BValue) > 4096; })) << c.name;
        } else {
            ASSERT_TRUE(disk.WaitFor([](const auto& f) { return TDiskAudio::SilenceAfterLast(f, AValue) > 4096; }))
                << c.name;
        }
        ShutdownSoundOutput();

        const std::vector<int16_t> frames = disk.Frames();
        EXPECT_LT(TDiskAudio::CountOf(frames, AValue), ThreeSeconds) << c.name << ": the first sound was not cut off";
        const auto firstB = std::find(frames.begin(), frames.end(), BValue);
        // No A may come after the first B; when no B arrived, firstB is the end and this holds
        // trivially.
        EXPECT_EQ(std::find(firstB, frames.end(), AValue), frames.end()) << c.name;
        EXPECT_EQ(firstB != frames.end(), c.bPlays) << c.name;
        for (int16_t v : frames) {
            // The first stray value stops the case, so one bad buffer reports once.
            ASSERT_TRUE(v == 0 || v == AValue || v == BValue) << c.name << ": stray sample " << v;
        }
    }
}

// There are no expectations; the test passes if none of these calls crashes or hangs past the
// watchdog.
TEST(SoundOutputTest, DamagedImagesPlayAsSilenceWithoutHarm)
{
    TWatchdog watchdog("damaged images through the device");
    TWaveBuilder::TFormat stereo8{1, 2, 8000, 8, 0, {}};
    // A small image with a format chunk, an extra LIST chunk and 300 data bytes.
    const std::vector<uint8_t> seed =
        TWaveBuilder().Format(stereo8).Chunk("LIST", {1, 2, 3}).Chunk("data", std::vector<uint8_t>(300, 0x90)).Image();
    // Every length from empty to the whole image, each a truncation at a different byte.
    for (size_t n = 0; n <= seed.size(); ++n) {
        PlayWaveFromMemory(seed.data(), n);
    }
    for (size_t at = 0; at < seed.size(); ++at) {
        std::vector<uint8_t> copy = seed;
        // Each byte in turn is inverted while the rest stay intact.
        copy[at] ^= 0xFF;
        PlayWaveFromMemory(copy.data(), copy.size());
    }
    const std::vector<uint8_t> noise(4096, 0x5A);
    PlayWaveFromMemory(noise.data(), noise.size());
    PlayWaveFromMemory(nullptr, 1000);
    StopSound();
    StopSound();
    ShutdownSoundOutput();
    ShutdownSoundOutput();
}

namespace {

// Records each Play as its pointer and size, and each Stop as a null pointer with size 0, counted
// in FStops.
class TRecordingPlayer : public TSoundPlayer {
public:
    void Play(const uint8_t* data, size_t size) override { FCalls.push_back({data, size}); }
    void Stop() override { FCalls.push_back({nullptr, 0}); ++FStops; }
    std::vector<std::pair<const uint8_t*, size_t>> FCalls;
    int FStops = 0;
};

} // namespace

TEST(SoundOutputTest, OverrideTakesTheCallsWhileItLasts)
{
    TRecordingPlayer outer;
    TRecordingPlayer inner;
    const uint8_t bytes[3] = {1, 2, 3};
    {
        TSoundPlayerOverride useOuter(outer);
        // Goes to outer, the innermost override alive.
        PlayWaveFromMemory(bytes, 3);
        {
            TSoundPlayerOverride useInner(inner);
            // Goes to inner while useInner lives; outer sees nothing of it.
            StopSound();
        }
        // With inner gone, this reaches outer again, its second recorded call.
        StopSound();
    }
    // No override is left, so this plays on the real output and outer stays at two calls.
    PlayWaveFromMemory(bytes, 3);
    ASSERT_EQ(outer.FCalls.size(), 2u);
    EXPECT_EQ(outer.FCalls[0], std::make_pair(static_cast<const uint8_t*>(bytes), size_t{3}));
    EXPECT_EQ(outer.FStops, 1);
    EXPECT_EQ(inner.FStops, 1);
    // Stops the sound started above on the real output.
    StopSound();
}
