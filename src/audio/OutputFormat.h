#pragma once

#include <SDL_audio.h>

// The format the device is opened in, and so the one sounds are prepared in: chosen by the
// game, so that a sound can be prepared before the device is there.
inline SDL_AudioSpec OutputFormat()
{
    SDL_AudioSpec format{};
    format.freq = 44100;
    format.format = AUDIO_S16SYS;
    format.channels = 2;
    // About 12 ms a buffer: a click must start with the press.
    format.samples = 512;
    return format;
}
