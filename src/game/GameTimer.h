#pragma once

#include <cstdint>

#include "base/NotifyEvent.h"
#include "process/Thread.h"

// Clock reading at the last firing of any frame timer; one for the whole program, used only
// by SyncTick on the main thread. Starting at 0 makes the first step fire at once.
extern uint32_t LastTickTime;

// Paces the game: about every 10 ms the worker has the main thread run SyncTick, which
// fires FOnTick once at least FInterval ms have passed since the last firing.
class TGameTimer : public TThread {
public:
    TGameTimer(bool createSuspended, int interval, TNotifyEvent onTick);

    // Least time between two firings, in ms; 0 or less fires at every step.
    int FInterval;
    // Fired with the timer as sender; may be empty.
    TNotifyEvent FOnTick;

    // The step the worker hands to the main thread.
    void SyncTick();

protected:
    void Execute() override;
};
