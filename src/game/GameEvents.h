#pragma once

#include <cstdint>

#include "base/DataEvent.h"

// What the play field reports besides its state changes.

// The pattern on the board from now on; Count 0 (and Key 0) when the board is empty.
struct TPatternChange {
    int32_t Count = 0; // the pattern's own rectangle count, which a code can make differ from the option
    uint64_t Key = 0;  // PatternKey of the pattern
    bool FromCode = false;

    friend bool operator==(const TPatternChange&, const TPatternChange&) = default;
};

// A try that has ended with the board empty.
struct TTryEnd {
    int32_t Count = 0;
    int32_t TryNumber = 0; // from 1
    int32_t Misses = 0;
    bool FromCode = false;

    friend bool operator==(const TTryEnd&, const TTryEnd&) = default;
};

using TPatternChangeEvent = TDataEvent<TPatternChange>;
using TTryEndEvent = TDataEvent<TTryEnd>;
