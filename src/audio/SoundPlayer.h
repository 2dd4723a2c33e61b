#pragma once

#include "audio/PreparedWave.h"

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
