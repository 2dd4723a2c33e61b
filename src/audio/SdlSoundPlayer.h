#pragma once

#include <SDL_audio.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "audio/SdlLibrary.h"
#include "audio/SoundPlayer.h"

// Where the output's thread stands, for tests and tools that wait for it.
enum class TSoundOutputState {
    Opening, // loading the library, initialising audio or opening the device
    Open,    // the device is open
    Closed,  // the device was closed while nothing played, or by Close
    Silent,  // no library or no device: every sound is silence until Close
};

// Plays on SDL's default audio device. A thread of its own loads the library, initialises
// audio and opens the device as soon as the player is made, all under the player's lock;
// Play only hands the sound over and Stop only waits for an open device, so neither ever
// waits for an opening. Each sound comes prepared in the device's format and is queued
// after clearing the queue: the newest wins.
//
// A sound asked for before the device is ready plays once it is, unless by then it would
// be late by more than its own length: it is dropped, because a sound heard after it would
// have ended no longer belongs to the press that asked for it.
//
// Once nothing has been queued for idleClose the device is closed, and opened again on the
// thread for the next sound: SDL 2 keeps feeding a paused device with silence, so only a
// closed one costs the sound server nothing.
class TSdlSoundPlayer : public TSoundPlayer {
public:
    using TClock = std::chrono::steady_clock;
    struct TOptions {
        TSdlLibrary* library = &SystemSdl();
        std::chrono::milliseconds idleClose{500};
        // The clock that says how late a sound is.
        std::function<TClock::time_point()> now = [] { return TClock::now(); };
        // Run on the thread before each opening (tests hold the opening there) and as it ends.
        std::function<void()> beforeOpening = nullptr;
        // Run on the thread just before it loads the library (tests hold the loading there).
        std::function<void()> beforeLoading = nullptr;
        std::function<void()> onEnd = nullptr;
    };

    TSdlSoundPlayer();
    explicit TSdlSoundPlayer(TOptions options);
    // Waits at most a couple of seconds for an opening under way (for a library still
    // loading, until it has loaded), then leaves the thread to end on its own once the
    // opening returns: ending the game never waits long for a sound server.
    ~TSdlSoundPlayer() override;
    TSdlSoundPlayer(const TSdlSoundPlayer&) = delete;
    TSdlSoundPlayer& operator=(const TSdlSoundPlayer&) = delete;

    void Play(const TPreparedWave& wave) override;
    void Stop() override;
    // Closes the device and releases SDL's audio, after an opening under way; the next
    // sound opens them again.
    void Close();

    TSoundOutputState State() const;
    // Returns once the thread has dealt with every sound asked for and any opening.
    TSoundOutputState WaitUntilSettled() const;

    struct TShared;

private:
    std::shared_ptr<TShared> FShared;
    std::thread FThread;
};
