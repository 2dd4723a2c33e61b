#include "audio/WaveDecoder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

#include "audio/SdlLibrary.h"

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
    const TSdlApi* sdl;
    void operator()(uint8_t* p) const { sdl->Free(p); }
};
using TSdlBuffer = std::unique_ptr<uint8_t, TSdlFree>;

struct TLoadedWave {
    explicit TLoadedWave(const TSdlApi& sdl) : samples(nullptr, TSdlFree{&sdl}) {}
    SDL_AudioSpec audio{};
    TSdlBuffer samples;
    uint32_t length = 0;
};

bool LoadWave(const TSdlApi& sdl, const uint8_t* data, size_t size, TLoadedWave& wave)
{
    if (size > static_cast<size_t>(INT_MAX) || !WaveChunksFit(data, size)) {
        return false;
    }
    SDL_RWops* source = sdl.RWFromConstMem(data, static_cast<int>(size));
    if (source == nullptr) {
        return false;
    }
    uint8_t* samples = nullptr;
    // The loader closes the source (freesrc = 1) whether it succeeds or not.
    if (sdl.LoadWAV_RW(source, 1, &wave.audio, &samples, &wave.length) == nullptr) {
        return false;
    }
    wave.samples.reset(samples);
    return wave.audio.freq >= MinSourceRate && wave.audio.freq <= MaxSourceRate &&
           wave.audio.channels >= 1 && wave.audio.channels <= MaxSourceChannels;
}

struct TStreamFree {
    const TSdlApi* sdl;
    void operator()(SDL_AudioStream* stream) const { sdl->FreeAudioStream(stream); }
};
using TStream = std::unique_ptr<SDL_AudioStream, TStreamFree>;

// SDL's stream holds back the frames the right side of its resampler needs (512 source
// frames, more when it lowers the rate), and its flush does not always push them out: a
// resampled sound would lose up to its last tenth of a second. Silence fed after the sound
// carries them through; the output is then cut to the sound's own length.
size_t ResamplerTailFrames(int sourceRate, int targetRate)
{
    if (sourceRate == targetRate) {
        return 0;
    }
    const size_t lowering = static_cast<size_t>((sourceRate + targetRate - 1) / targetRate);
    return 512 * std::max<size_t>(lowering, 1) + 64;
}

uint8_t SilenceOf(SDL_AudioFormat format)
{
    return format == AUDIO_U8 ? 0x80 : 0;
}

size_t FrameBytes(SDL_AudioFormat format, int channels)
{
    return static_cast<size_t>(SDL_AUDIO_BITSIZE(format)) / 8 * static_cast<size_t>(channels);
}

// Fed in slices of 1024 frames so that neither the stream's work buffer nor its output can
// run past the limit before it is checked.
bool Feed(const TSdlApi& sdl, SDL_AudioStream* stream, const uint8_t* data, size_t size, size_t frame, size_t limit)
{
    const size_t slice = frame * 1024;
    for (size_t at = 0; at < size; at += slice) {
        const size_t n = std::min(slice, size - at);
        if (sdl.AudioStreamPut(stream, data + at, static_cast<int>(n)) != 0 ||
            static_cast<size_t>(sdl.AudioStreamAvailable(stream)) > limit) {
            return false;
        }
    }
    return true;
}

bool FeedSilence(const TSdlApi& sdl, SDL_AudioStream* stream, SDL_AudioFormat format, size_t frame, size_t frames,
                 size_t limit)
{
    const std::vector<uint8_t> silence(std::min<size_t>(frames, 1024) * frame, SilenceOf(format));
    for (size_t done = 0; done < frames; done += 1024) {
        const size_t n = std::min<size_t>(frames - done, 1024);
        if (!Feed(sdl, stream, silence.data(), n * frame, frame, limit)) {
            return false;
        }
    }
    return true;
}

size_t FramesAt(size_t frames, int fromRate, int toRate)
{
    return static_cast<size_t>(std::ceil(static_cast<double>(frames) * toRate / fromRate));
}

std::vector<uint8_t> Convert(const TSdlApi& sdl, const TLoadedWave& wave, const SDL_AudioSpec& target)
{
    const SDL_AudioSpec& source = wave.audio;
    const size_t frame = FrameBytes(source.format, source.channels);
    const size_t frames = frame == 0 ? 0 : wave.length / frame;
    const size_t targetFrame = FrameBytes(target.format, target.channels);
    const size_t wanted = FramesAt(frames, source.freq, target.freq);
    if (frames == 0 || targetFrame == 0 || wanted * targetFrame > MaxDecodedWaveBytes) {
        return {};
    }
    const size_t tail = ResamplerTailFrames(source.freq, target.freq);
    const size_t limit = (wanted + FramesAt(tail, source.freq, target.freq) + 1024) * targetFrame;
    TStream stream(sdl.NewAudioStream(source.format, source.channels, source.freq, target.format, target.channels,
                                      target.freq),
                   TStreamFree{&sdl});
    if (!stream || !Feed(sdl, stream.get(), wave.samples.get(), frames * frame, frame, limit) ||
        !FeedSilence(sdl, stream.get(), source.format, frame, tail, limit) ||
        sdl.AudioStreamFlush(stream.get()) != 0) {
        return {};
    }
    std::vector<uint8_t> out(wanted * targetFrame, SilenceOf(target.format));
    if (sdl.AudioStreamGet(stream.get(), out.data(), static_cast<int>(out.size())) <= 0) {
        return {};
    }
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
    // SDL's loader does not stop where the RIFF size says: it goes on reading chunk headers
    // that start before that end or after it, up to the end of the buffer. Every header it
    // can meet is held to the buffer.
    uint64_t offset = 12;
    while (offset + 8 <= size) {
        const uint64_t length = ReadLE32(data + offset + 4);
        if (length > size - offset - 8) {
            return false;
        }
        // Chunks are padded to an even length; the pad byte of the last one may be missing.
        offset += 8 + length + (length & 1);
    }
    return true;
}

std::vector<uint8_t> DecodeWave(const uint8_t* data, size_t size, const SDL_AudioSpec& target)
{
    // The library is loaded here if it is not yet: the sound output's thread converts, not
    // the main thread, which only hands images over.
    const TSdlApi* sdl = SystemSdl().Load();
    if (sdl == nullptr) {
        return {};
    }
    TLoadedWave wave(*sdl);
    if (!LoadWave(*sdl, data, size, wave)) {
        return {};
    }
    return Convert(*sdl, wave, target);
}
