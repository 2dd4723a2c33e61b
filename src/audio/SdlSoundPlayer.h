#pragma once

#include <SDL_audio.h>

#include <mutex>

#include "audio/SoundPlayer.h"

// Plays on SDL's default audio device, which it opens when the first sound comes. Each sound
// comes prepared in the device's format and is queued after clearing the queue: the newest
// wins.
// Without a usable device every sound is silence, and the device is not tried again until
// Close.
class TSdlSoundPlayer : public TSoundPlayer {
public:
    TSdlSoundPlayer() = default;
    ~TSdlSoundPlayer() override;
    TSdlSoundPlayer(const TSdlSoundPlayer&) = delete;
    TSdlSoundPlayer& operator=(const TSdlSoundPlayer&) = delete;

    // The format the device is opened in, and so the one sounds are prepared in.
    static SDL_AudioSpec OutputFormat();

    void Play(const TPreparedWave& wave) override;
    void Stop() override;
    // Closes the device and releases SDL's audio subsystem.
    void Close();

private:
    bool OpenLocked();
    void StopLocked();
    void CloseLocked();

    std::mutex FLock;
    SDL_AudioDeviceID FDevice = 0;
    bool FSubsystemUp = false;
    bool FFailed = false;
};
