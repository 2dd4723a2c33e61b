#pragma once

#include <cstdint>

#include "base/Clock.h"

// A clock that shows what it was last set to and counts its readings; with TClockOverride
// it puts timeGetTime's readings where a test wants them (equal readings, the wrap).
class TScriptedClock : public TClockSource {
public:
    explicit TScriptedClock(uint32_t start = 0) : FNow(start) {}
    uint32_t Now() override
    {
        ++FReads;
        return FNow;
    }
    void Set(uint32_t now) { FNow = now; }
    int Reads() const { return FReads; }

private:
    uint32_t FNow;
    int FReads = 0;
};
