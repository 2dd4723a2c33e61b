#pragma once

#include <cstddef>
#include <cstdint>

// Something that plays one WAV image at a time from memory.
class TSoundPlayer {
public:
    virtual ~TSoundPlayer() = default;
    // Starts data in the background and returns at once; cuts off what is playing. An image
    // that cannot be played, or none, leaves silence.
    virtual void Play(const uint8_t* data, size_t size) = 0;
    // Silences the output; returns when nothing plays any more.
    virtual void Stop() = 0;
};

// Starts playing a WAV image held in memory without waiting for it, cutting off the sound in
// progress. A null or empty buffer only stops. The caller keeps the buffer; the player has
// taken what it needs by the time this returns.
void PlayWaveFromMemory(const uint8_t* data, size_t size);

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
