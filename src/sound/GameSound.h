#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "audio/SoundOutput.h"

// 0 click, 1 good, 2 miss.
using TSoundKind = uint8_t;

// The folder the effects are read from: "Sound" below the executable's folder, with a
// trailing separator; empty when the executable's folder is unknown.
extern const std::string SoundFolder;
// File names of the effects, in the order of their kinds.
extern const std::array<std::string, 3> SoundFileNames;

// Plays the game's three sound effects from memory. The files are read whole when the player
// is made; they are converted for the output on its own thread, so a press neither touches
// the disk nor decodes; playing never waits.
class TGameSound {
public:
    TGameSound();
    // Reads the effects from folder (which ends in a separator) instead of SoundFolder.
    explicit TGameSound(const std::string& folder);
    virtual ~TGameSound();
    TGameSound(const TGameSound&) = delete;
    TGameSound& operator=(const TGameSound&) = delete;

    // Has the output load the audio library and open the device in the background, so that
    // the first sound need not wait for them; the first Play does the same.
    void StartOutput();
    // Starts effect kind in the background, cutting off the one playing. Does nothing when
    // sound is off or kind is not 0, 1 or 2.
    void Play(TSoundKind kind);
    // Stops any effect and returns when it has stopped.
    void Stop();

    // The Play Sound option.
    bool FEnabled = true;
    // Each file's bytes unchanged, or none when it was not loaded (or is empty).
    std::array<std::optional<std::vector<uint8_t>>, 3> FWaves;
    // Each loaded effect in the output's format, as Play hands it over; no samples for an
    // effect not loaded or not playable.
    std::array<TPreparedWave, 3> FPrepared;
};

// Files larger than this are not sound effects and are treated as unreadable.
inline constexpr uintmax_t MaxSoundFileBytes = uintmax_t{64} << 20;
