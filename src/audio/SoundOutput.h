#pragma once

#include <cstddef>
#include <cstdint>

#include "audio/SoundPlayer.h"

// Decodes a WAV image held in memory and converts it to the output's format, which takes
// time (a second of sound, about a millisecond): done once per sound, not at each play.
// An image that cannot be played gives a wave without samples.
TPreparedWave PrepareWave(const uint8_t* data, size_t size);

// Starts playing a prepared sound without waiting for it, cutting off the sound in progress.
// A wave without samples only stops. The output copies the samples before this returns.
void PlayPreparedWave(const TPreparedWave& wave);

// Stops any sound at once and returns when it has stopped.
void StopSound();

// Closes the audio device and releases the audio system; the next sound opens them again.
// Also happens by itself at exit.
void ShutdownSoundOutput();

// Sends every sound to player instead of the audio device until the guard goes away (tests
// observe what the game asks of its sound output this way).
class TSoundPlayerOverride {
public:
    explicit TSoundPlayerOverride(TSoundPlayer& player);
    ~TSoundPlayerOverride();
    TSoundPlayerOverride(const TSoundPlayerOverride&) = delete;
    TSoundPlayerOverride& operator=(const TSoundPlayerOverride&) = delete;

private:
    TSoundPlayer* FPrevious;
};
