#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// One sound decoded and converted to the output's sample format, so that playing it only
// queues these bytes. Made by PrepareWave; made empty, it is no sound.
class TPreparedWave {
public:
    TPreparedWave() = default;
    // Whole frames in the output's format; none when the image could not be played.
    const std::vector<uint8_t>& Samples() const { return FSamples; }

private:
    friend TPreparedWave PrepareWave(const uint8_t* data, size_t size);
    explicit TPreparedWave(std::vector<uint8_t> samples) : FSamples(std::move(samples)) {}

    std::vector<uint8_t> FSamples;
};

// Something that plays one prepared sound at a time.
class TSoundPlayer {
public:
    virtual ~TSoundPlayer() = default;
    // Starts wave in the background and returns at once; cuts off what is playing. A wave
    // without samples only stops.
    virtual void Play(const TPreparedWave& wave) = 0;
    // Silences the output; returns when nothing plays any more.
    virtual void Stop() = 0;
};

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
