#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// One sound to be played in the output's sample format, so that playing it only queues
// bytes. Made by PrepareWave, which keeps the image; the conversion happens once, at the
// first Samples, on the thread that asks (the output's own when a sound is played), because
// it needs the audio library, which the game does not load on its main thread. Copies share
// the conversion. Made empty, it is no sound.
class TPreparedWave {
public:
    TPreparedWave() = default;
    // Whole frames in the output's format; none when the image cannot be played or the
    // audio library cannot be loaded. The first call converts, which takes up to
    // milliseconds and may load the library.
    const std::vector<uint8_t>& Samples() const;

private:
    friend TPreparedWave PrepareWave(const uint8_t* data, size_t size);
    struct TConversion;
    explicit TPreparedWave(std::shared_ptr<TConversion> conversion);

    std::shared_ptr<TConversion> FConversion;
};

// Keeps a copy of a WAV image for the output, which decodes and converts it to its format
// once, on its own thread, when the sound is first played (a second of sound takes about a
// millisecond). An image that cannot be played gives a wave without samples.
TPreparedWave PrepareWave(const uint8_t* data, size_t size);
