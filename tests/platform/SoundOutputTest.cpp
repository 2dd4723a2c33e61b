#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/SoundOutput.h"
#include "support/WaveBuilder.h"
#include "support/Watchdog.h"

namespace fs = std::filesystem;

namespace {

constexpr int16_t AValue = 8000;
constexpr int16_t BValue = -8000;
constexpr size_t ThreeSeconds = 3 * 44100;

// Frames of what the disk driver wrote, reduced to the left channel (both carry the same).
std::vector<int16_t> ReadFrames(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> frames(bytes.size() / 4);
    for (size_t i = 0; i < frames.size(); ++i) {
        std::memcpy(&frames[i], bytes.data() + i * 4, 2);
    }
    return frames;
}

size_t CountOf(const std::vector<int16_t>& frames, int16_t value)
{
    return static_cast<size_t>(std::count(frames.begin(), frames.end(), value));
}

// Zero frames after the last frame of value.
size_t SilenceAfterLast(const std::vector<int16_t>& frames, int16_t value)
{
    const auto last = std::find(frames.rbegin(), frames.rend(), value);
    return last == frames.rend() ? 0 : static_cast<size_t>(std::count(frames.rbegin(), last, int16_t{0}));
}

// Plays on SDL's disk driver, which writes the device's output to a file in real time.
class DiskSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FFolder = fs::temp_directory_path() / ("quillory-disk-" + std::to_string(getpid()));
        fs::create_directories(FFolder);
        FOutput = FFolder / "out.raw";
        ShutdownSoundOutput();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", FOutput.c_str(), 1);
    }

    void TearDown() override
    {
        ShutdownSoundOutput();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
        fs::remove_all(FFolder);
    }

    // Polls the output until it shows what the test waits for; the driver writes in real
    // time through a buffered file, so a fixed sleep would be either slow or flaky.
    bool WaitForOutput(const std::function<bool(const std::vector<int16_t>&)>& seen)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (seen(ReadFrames(FOutput))) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    fs::path FFolder;
    fs::path FOutput;
};

} // namespace

TEST_F(DiskSoundTest, WhatFollowsASoundCutsItOff)
{
    const std::vector<uint8_t> a = ConstantWave(AValue, ThreeSeconds);
    const std::vector<uint8_t> b = ConstantWave(BValue, ThreeSeconds);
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
        ShutdownSoundOutput();
        PlayWaveFromMemory(a.data(), a.size());
        ASSERT_TRUE(WaitForOutput([](const auto& f) { return CountOf(f, AValue) > 0; })) << c.name;
        c.then();
        if (c.bPlays) {
            ASSERT_TRUE(WaitForOutput([](const auto& f) { return CountOf(f, BValue) > 4096; })) << c.name;
        } else {
            ASSERT_TRUE(WaitForOutput([](const auto& f) { return SilenceAfterLast(f, AValue) > 4096; })) << c.name;
        }
        ShutdownSoundOutput();

        const std::vector<int16_t> frames = ReadFrames(FOutput);
        EXPECT_LT(CountOf(frames, AValue), ThreeSeconds) << c.name << ": the first sound was not cut off";
        const auto firstB = std::find(frames.begin(), frames.end(), BValue);
        EXPECT_EQ(std::find(firstB, frames.end(), AValue), frames.end()) << c.name;
        EXPECT_EQ(firstB != frames.end(), c.bPlays) << c.name;
        for (int16_t v : frames) {
            ASSERT_TRUE(v == 0 || v == AValue || v == BValue) << c.name << ": stray sample " << v;
        }
    }
}

TEST(SoundOutputTest, DamagedImagesPlayAsSilenceWithoutHarm)
{
    TWatchdog watchdog("damaged images through the device");
    TWaveBuilder::TFormat stereo8{1, 2, 8000, 8, 0, {}};
    const std::vector<uint8_t> seed =
        TWaveBuilder().Format(stereo8).Chunk("LIST", {1, 2, 3}).Chunk("data", std::vector<uint8_t>(300, 0x90)).Image();
    for (size_t n = 0; n <= seed.size(); ++n) {
        PlayWaveFromMemory(seed.data(), n);
    }
    for (size_t at = 0; at < seed.size(); ++at) {
        std::vector<uint8_t> copy = seed;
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
        PlayWaveFromMemory(bytes, 3);
        {
            TSoundPlayerOverride useInner(inner);
            StopSound();
        }
        StopSound();
    }
    PlayWaveFromMemory(bytes, 3);
    ASSERT_EQ(outer.FCalls.size(), 2u);
    EXPECT_EQ(outer.FCalls[0], std::make_pair(static_cast<const uint8_t*>(bytes), size_t{3}));
    EXPECT_EQ(outer.FStops, 1);
    EXPECT_EQ(inner.FStops, 1);
    StopSound();
}
