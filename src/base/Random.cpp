/*
 * RandomDraw takes from the innermost installed override, or else from one function-local Mersenne
 * Twister. Randomize and RandomSeed reseed only that generator, even while an override is
 * installed.
 */
#include "base/Random.h"

#include <ctime>
#include <random>

namespace {

class TGeneratorSource : public TRandomSource {
public:
    // Dropping the lowest of the 32 bits gives 0 to 2^31 - 1, so the cast never turns negative.
    int32_t Draw() override { return static_cast<int32_t>(FEngine() >> 1); }
    void Seed(uint32_t seed) { FEngine.seed(seed); }

private:
    std::mt19937 FEngine{0};
};

TGeneratorSource& Generator()
{
    static TGeneratorSource generator;
    return generator;
}

TRandomSource* Current = nullptr;

TRandomSource& Installed()
{
    return Current != nullptr ? *Current : Generator();
}

} // namespace

int32_t RandomDraw()
{
    return Installed().Draw();
}

void Randomize()
{
    RandomSeed(static_cast<uint32_t>(std::time(nullptr)));
}

void RandomSeed(uint32_t seed)
{
    Generator().Seed(seed);
}

// Each guard restores the source it replaced, so nested guards unwind correctly when destroyed in
// reverse order.
TRandomOverride::TRandomOverride(TRandomSource& source) : FPrevious(Current)
{
    Current = &source;
}

TRandomOverride::~TRandomOverride()
{
    Current = FPrevious;
}
