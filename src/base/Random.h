#pragma once

#include <cstdint>

// The one random source of the program. Every user takes draws from 0 to 2^31 - 1 and
// reduces them itself (r mod n), so a recorded sequence of draws replays a game exactly.
class TRandomSource {
public:
    virtual ~TRandomSource() = default;
    virtual int32_t Draw() = 0;
};

// Takes one draw from whichever source is installed.
int32_t RandomDraw();

// Seeds the program's generator once, from the current time in whole seconds.
void Randomize();

// Seeds the program's generator with a fixed value (benchmarks, reproducible runs).
void RandomSeed(uint32_t seed);

// Makes RandomDraw take from source instead of the program's generator until the guard
// goes away.
class TRandomOverride {
public:
    explicit TRandomOverride(TRandomSource& source);
    ~TRandomOverride();
    TRandomOverride(const TRandomOverride&) = delete;
    TRandomOverride& operator=(const TRandomOverride&) = delete;

private:
    TRandomSource* FPrevious;
};
