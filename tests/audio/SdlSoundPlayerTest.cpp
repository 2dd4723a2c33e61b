#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/SdlSoundPlayer.h"
#include "audio/SoundOutput.h"
#include "support/DiskAudio.h"
#include "support/Watchdog.h"
#include "support/WaveBuilder.h"

namespace {

using namespace std::chrono_literals;
using TClock = TSdlSoundPlayer::TClock;

constexpr int16_t AValue = 7000;
constexpr int16_t BValue = -7000;
// Half a second of mono at 44.1 kHz.
constexpr size_t HalfASecond = 44100 / 2;

TPreparedWave Constant(int16_t value, size_t frames)
{
    const std::vector<uint8_t> image = ConstantWave(value, frames);
    return PrepareWave(image.data(), image.size());
}

// Holds the output's thread just before it opens the device, until the test lets it go.
class TOpeningGate {
public:
    std::function<void()> Hold()
    {
        return [state = FState] {
            std::unique_lock lock(state->lock);
            state->held = true;
            state->changed.notify_all();
            state->changed.wait(lock, [&] { return state->released; });
        };
    }
    void WaitUntilHeld()
    {
        std::unique_lock lock(FState->lock);
        FState->changed.wait(lock, [this] { return FState->held; });
    }
    void Release()
    {
        std::lock_guard lock(FState->lock);
        FState->released = true;
        FState->changed.notify_all();
    }

private:
    struct TState {
        std::mutex lock;
        std::condition_variable changed;
        bool held = false;
        bool released = false;
    };
    std::shared_ptr<TState> FState = std::make_shared<TState>();
};

// A clock the test moves by hand.
struct TManualClock {
    std::shared_ptr<std::atomic<int64_t>> ms = std::make_shared<std::atomic<int64_t>>(0);
    std::function<TClock::time_point()> Now() const
    {
        return [ms = ms] { return TClock::time_point(std::chrono::milliseconds(ms->load())); };
    }
};

// The state changes on the output's thread with no call to wait on; the watchdog bounds it.
void WaitForState(const TSdlSoundPlayer& player, TSoundOutputState wanted)
{
    while (player.State() != wanted) {
        std::this_thread::sleep_for(5ms);
    }
}

} // namespace

// A sound asked for while the device is still opening: Play and Stop return without waiting
// for the opening, and the sound plays once the device is there unless it would then be
// late by more than its length.
TEST(SdlSoundPlayerTest, SoundsAskedForWhileOpeningFollowTheLateRule)
{
    struct Case {
        const char* name;
        int64_t lateMs;
        bool stopped;
        bool plays;
    };
    const Case cases[] = {
        {"on time", 0, false, true},
        {"late by half its length", 250, false, true},
        {"late by more than its length", 600, false, false},
        {"stopped before the device opened", 0, true, false},
    };
    const TPreparedWave a = Constant(AValue, HalfASecond);
    const TPreparedWave b = Constant(BValue, HalfASecond);
    for (const Case& c : cases) {
        TWatchdog watchdog(c.name);
        TDiskAudio disk("late");
        TOpeningGate gate;
        TManualClock clock;
        TSdlSoundPlayer player({.now = clock.Now(), .beforeOpening = gate.Hold()});
        gate.WaitUntilHeld();
        player.Play(a);
        if (c.stopped) {
            player.Stop();
        }
        EXPECT_EQ(player.State(), TSoundOutputState::Opening) << c.name;
        *clock.ms += c.lateMs;
        gate.Release();
        ASSERT_EQ(player.WaitUntilSettled(), TSoundOutputState::Open) << c.name;
        if (c.plays) {
            ASSERT_TRUE(disk.WaitFor([](const auto& f) { return TDiskAudio::CountOf(f, AValue) > 4096; })) << c.name;
        } else {
            // A sound asked for afterwards shows the output ran; the first never came.
            player.Play(b);
            ASSERT_TRUE(disk.WaitFor([](const auto& f) { return TDiskAudio::CountOf(f, BValue) > 4096; })) << c.name;
            EXPECT_EQ(TDiskAudio::CountOf(disk.Frames(), AValue), 0u) << c.name;
        }
    }
}

TEST(SdlSoundPlayerTest, WithoutTheLibraryTheOutputIsSilentAndSaysSoOnce)
{
    struct Case {
        const char* name;
        const char* fileName;
    };
    const Case cases[] = {
        {"no such library", "libquillory-no-such-audio.so.0"},
        {"a library without SDL's functions", "libm.so.6"},
    };
    const TPreparedWave a = Constant(AValue, 441);
    for (const Case& c : cases) {
        TWatchdog watchdog(c.name);
        std::vector<std::string> lines;
        std::mutex linesLock;
        TSdlLibrary library(c.fileName, [&](const std::string& line) {
            std::lock_guard lock(linesLock);
            lines.push_back(line);
        });
        TSdlSoundPlayer player({.library = &library});
        player.Play(a);
        EXPECT_EQ(player.WaitUntilSettled(), TSoundOutputState::Silent) << c.name;
        player.Stop();
        player.Close();
        player.Play(a);
        EXPECT_EQ(player.WaitUntilSettled(), TSoundOutputState::Silent) << c.name;

        std::lock_guard lock(linesLock);
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(c.fileName), std::string::npos) << lines[0];
        EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '\n'), 1) << lines[0];
        EXPECT_EQ(lines[0].back(), '\n') << lines[0];
    }
}

// SDL 2 feeds a paused device with silence for ever, so a quiet output closes it, and the
// next sound opens it again on the output's thread.
TEST(SdlSoundPlayerTest, TheDeviceClosesOnceQuietAndOpensForTheNextSound)
{
    TWatchdog watchdog("closing when quiet");
    TDiskAudio disk("quiet");
    TSdlSoundPlayer player({.idleClose = 0ms});
    player.Play(Constant(AValue, 4410));
    ASSERT_TRUE(disk.WaitFor([](const auto& f) { return TDiskAudio::CountOf(f, AValue) > 0; }));
    WaitForState(player, TSoundOutputState::Closed);
    player.Play(Constant(BValue, HalfASecond));
    ASSERT_TRUE(disk.WaitFor([](const auto& f) { return TDiskAudio::CountOf(f, BValue) > 4096; }));
    EXPECT_EQ(player.State(), TSoundOutputState::Open);
}

// The player goes while its thread is stuck opening the device: the player does not wait
// for it, and the thread still ends by itself once the opening returns.
TEST(SdlSoundPlayerTest, EndingWhileTheDeviceOpensDoesNotWait)
{
    TWatchdog watchdog("ending while opening");
    TOpeningGate gate;
    auto ended = std::make_shared<std::promise<void>>();
    std::future<void> threadEnded = ended->get_future();
    {
        TSdlSoundPlayer player({.beforeOpening = gate.Hold(), .onEnd = [ended] { ended->set_value(); }});
        player.Play(Constant(AValue, 441));
        gate.WaitUntilHeld();
    }
    gate.Release();
    threadEnded.wait();
}

// Unlike a sound server, the loader is waited for: a thread left inside it while the process
// ends can stall the exit handlers that walk the loaded libraries.
TEST(SdlSoundPlayerTest, EndingWhileTheLibraryLoadsWaitsForIt)
{
    TWatchdog watchdog("ending while loading");
    TOpeningGate gate;
    std::atomic<bool> threadEnded{false};
    auto player = std::make_unique<TSdlSoundPlayer>(TSdlSoundPlayer::TOptions{
        .beforeLoading = gate.Hold(), .onEnd = [&threadEnded] { threadEnded = true; }});
    player->Play(Constant(AValue, 441));
    gate.WaitUntilHeld();
    std::future<void> ending = std::async(std::launch::async, [&player] { player.reset(); });
    // Past the wait a device opening would get.
    EXPECT_EQ(ending.wait_for(3s), std::future_status::timeout);
    gate.Release();
    ending.wait();
    EXPECT_TRUE(threadEnded);
}
