// libFuzzer entry for the WAV decoding path every sound effect goes through.
// Built and run by scripts/fuzz-wave.sh; not part of the regular build.

#include <cstddef>
#include <cstdint>

#include "platform/WaveDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SDL_AudioSpec device{};
    device.freq = 44100;
    device.format = AUDIO_S16SYS;
    device.channels = 2;
    const std::vector<uint8_t> out = DecodeWave(data, size, device);
    if (out.size() > MaxDecodedWaveBytes) {
        __builtin_trap();
    }
    return 0;
}
