#pragma once

#include <cstddef>
#include <cstdint>

#include "audio/SoundPlayer.h"

// Starts the output's own thread, which loads the audio library and opens the device in
// the background; the first sound does so if nothing did before. Returns at once.
void StartSoundOutput();

// Starts playing a prepared sound without waiting for it, cutting off the sound in progress.
// A wave without samples only stops. The output copies the samples before this returns.
void PlayPreparedWave(const TPreparedWave& wave);

// Stops any sound at once and returns when it has stopped.
void StopSound();

// Closes the audio device and releases the audio system, after an opening under way; the
// next sound opens them again. Also happens by itself at exit.
void ShutdownSoundOutput();

// Waits until the output has opened its device or given up, and has dealt with every sound
// asked for; false when it is silent for want of a library or a device (a device already
// closed again because it was quiet counts as working). For tests and tools: the game never
// waits.
bool WaitUntilSoundOutputSettled();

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
