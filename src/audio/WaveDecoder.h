#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL_audio.h>

// Whether every chunk of a RIFF/WAVE image, and the RIFF chunk itself, lies inside the
// buffer, including chunks the RIFF size leaves out (SDL reads those too). SDL's WAV loader allocates what a chunk header declares before it reads, so an
// image that claims gigabytes must be turned away before it gets there.
bool WaveChunksFit(const uint8_t* data, size_t size);

// Decodes a WAV image held in memory and converts it to the given sample format, rate and
// channel count. Returns no samples when the image does not decode or would expand beyond
// MaxDecodedWaveBytes (so a damaged or hostile image costs bounded memory and plays as silence),
// or when the audio library, which this loads if need be, cannot be had.
std::vector<uint8_t> DecodeWave(const uint8_t* data, size_t size, const SDL_AudioSpec& target);

// About three minutes of 44.1 kHz 16-bit stereo: far beyond any sound effect.
inline constexpr size_t MaxDecodedWaveBytes = size_t{32} << 20;
