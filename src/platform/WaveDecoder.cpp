#include "platform/WaveDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace {

// The source rates a converter is asked to handle: a 1 Hz "sound" resampled to the device
// would multiply its size tens of thousands of times.
constexpr int MinSourceRate = 1000;
constexpr int MaxSourceRate = 384000;
// Surround layouts stop at 7.1; beyond that a header is lying, and SDL would size its
// converter's buffers by it.
constexpr int MaxSourceChannels = 8;

uint32_t ReadLE32(const uint8_t* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

struct TSdlFree {
    void operator()(uint8_t* p) const { SDL_free(p); }
};
using TSdlBuffer = std::unique_ptr<uint8_t, TSdlFree>;

struct TLoadedWave {
    SDL_AudioSpec audio{};
    TSdlBuffer samples;
    uint32_t length = 0;
};

bool LoadWave(const uint8_t* data, size_t size, TLoadedWave& wave)
{
    if (size > static_cast<size_t>(INT_MAX) || !WaveChunksFit(data, size)) {
        return false;
    }
    SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (source == nullptr) {
        return false;
    }
    uint8_t* samples = nullptr;
    // The loader closes the source (freesrc = 1) whether it succeeds or not.
    if (SDL_LoadWAV_RW(source, 1, &wave.audio, &samples, &wave.length) == nullptr) {
        return false;
    }
    wave.samples.reset(samples);
    return wave.audio.freq >= MinSourceRate && wave.audio.freq <= MaxSourceRate &&
           wave.audio.channels >= 1 && wave.audio.channels <= MaxSourceChannels;
}

struct TStreamFree {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

// Fed in slices so that neither the stream's work buffer nor its output can run past the
// bound before it is checked.
std::vector<uint8_t> Convert(const TLoadedWave& wave, const SDL_AudioSpec& target)
{
    const size_t frame = static_cast<size_t>(SDL_AUDIO_BITSIZE(wave.audio.format)) / 8 * wave.audio.channels;
    const size_t usable = frame == 0 ? 0 : wave.length - wave.length % frame;
    if (usable == 0) {
        return {};
    }
    std::unique_ptr<SDL_AudioStream, TStreamFree> stream(
        SDL_NewAudioStream(wave.audio.format, wave.audio.channels, wave.audio.freq, target.format,
                           target.channels, target.freq));
    if (!stream) {
        return {};
    }
    const size_t slice = frame * 1024;
    for (size_t at = 0; at < usable; at += slice) {
        const size_t n = std::min(slice, usable - at);
        if (SDL_AudioStreamPut(stream.get(), wave.samples.get() + at, static_cast<int>(n)) != 0 ||
            static_cast<size_t>(SDL_AudioStreamAvailable(stream.get())) > MaxDecodedWaveBytes) {
            return {};
        }
    }
    if (SDL_AudioStreamFlush(stream.get()) != 0) {
        return {};
    }
    const int available = SDL_AudioStreamAvailable(stream.get());
    if (available <= 0 || static_cast<size_t>(available) > MaxDecodedWaveBytes) {
        return {};
    }
    std::vector<uint8_t> out(static_cast<size_t>(available));
    const int got = SDL_AudioStreamGet(stream.get(), out.data(), available);
    if (got <= 0) {
        return {};
    }
    out.resize(static_cast<size_t>(got));
    return out;
}

} // namespace

bool WaveChunksFit(const uint8_t* data, size_t size)
{
    if (data == nullptr || size < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
        std::memcmp(data + 8, "WAVE", 4) != 0) {
        return false;
    }
    const uint64_t riffEnd = uint64_t{8} + ReadLE32(data + 4);
    if (riffEnd > size) {
        return false;
    }
    uint64_t offset = 12;
    while (offset + 8 <= riffEnd) {
        const uint64_t length = ReadLE32(data + offset + 4);
        if (length > riffEnd - offset - 8) {
            return false;
        }
        // Chunks are padded to an even length; the pad byte of the last one may be missing.
        offset += 8 + length + (length & 1);
    }
    return true;
}

std::vector<uint8_t> DecodeWave(const uint8_t* data, size_t size, const SDL_AudioSpec& target)
{
    TLoadedWave wave;
    if (!LoadWave(data, size, wave)) {
        return {};
    }
    return Convert(wave, target);
}
