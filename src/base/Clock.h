#pragma once

#include <cstdint>

// The frame timer's millisecond clock: unsigned 32 bits from a monotonic source, so it
// wraps to 0 after 2^32 ms (about 49.7 days) and callers take differences modulo 2^32.
uint32_t timeGetTime();

// Blocks the calling thread for about ms milliseconds.
void Sleep(uint32_t ms);

// A source of readings that replaces the system clock, so tests can put readings where
// they want them (equal readings, the wrap).
class TClockSource {
public:
    virtual ~TClockSource() = default;
    virtual uint32_t Now() = 0;
};

// Makes timeGetTime read source instead of the system clock until the guard goes away.
class TClockOverride {
public:
    explicit TClockOverride(TClockSource& source);
    ~TClockOverride();
    TClockOverride(const TClockOverride&) = delete;
    TClockOverride& operator=(const TClockOverride&) = delete;

private:
    TClockSource* FPrevious;
};
