#include "game/GameTimer.h"

#include <utility>

#include "base/Clock.h"

uint32_t LastTickTime = 0;

TGameTimer::TGameTimer(bool createSuspended, int interval, TNotifyEvent onTick)
    : TThread(createSuspended), FInterval(interval), FOnTick(std::move(onTick))
{
}

void TGameTimer::Execute()
{
    while (!Terminated()) {
        Synchronize([this] { SyncTick(); });
        Sleep(10);
    }
}

void TGameTimer::SyncTick()
{
    const uint32_t now = timeGetTime();
    // Unsigned subtraction gives the true difference across the clock's wrap.
    const uint32_t elapsed = now - LastTickTime;
    if (FInterval <= 0 || elapsed >= static_cast<uint32_t>(FInterval)) {
        // Moved before the handler, so a handler that throws does not fire again at once.
        LastTickTime = now;
        FOnTick(this);
    }
}
