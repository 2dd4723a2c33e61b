/*
 * Answers the frame timer's millisecond readings from an installed test source when one is set,
 * else from the steady clock; the override swaps the source in atomically and puts back whatever
 * was installed before, so guards nest.
 */
#include "base/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::atomic<TClockSource*> Installed{nullptr};

} // namespace

uint32_t timeGetTime()
{
    if (TClockSource* source = Installed.load()) {
        return source->Now();
    }
    // The steady clock's epoch is unspecified, so only differences between readings mean anything.
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
    // Keeping the low 32 bits is the wrap callers expect.
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

void Sleep(uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

TClockOverride::TClockOverride(TClockSource& source) : FPrevious(Installed.exchange(&source)) {}

TClockOverride::~TClockOverride()
{
    Installed.store(FPrevious);
}
