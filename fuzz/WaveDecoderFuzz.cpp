// libFuzzer entry for the WAV decoding path every sound effect goes through. The test build
// runs it over its seeds; scripts/fuzz-wave.sh fuzzes it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/WaveDecoder.h"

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
