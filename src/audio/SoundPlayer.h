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
