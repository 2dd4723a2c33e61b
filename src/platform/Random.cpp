/*
 * Draws come from a Mersenne Twister unless a TRandomOverride has installed another source;
 * overrides nest, each restoring its predecessor on destruction. Seeding reaches only the built-in
 * generator, even while overridden.
 */
#include "platform/Random.h"

#include <ctime>
#include <random>
#include <stdexcept>

namespace {

class TGeneratorSource : public TRandomSource {
public:
    // Shifting out the low bit keeps each draw in 0..2^31-1, never negative.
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

TRandomOverride::TRandomOverride(TRandomSource& source) : FPrevious(Current)
{
    Current = &source;
}

TRandomOverride::~TRandomOverride()
{
    Current = FPrevious;
}

TScriptedRandom::TScriptedRandom(std::vector<int32_t> draws) : FDraws(std::move(draws))
{
    if (FDraws.empty()) {
        throw std::invalid_argument("a scripted random source needs at least one draw");
    }
}

int32_t TScriptedRandom::Draw()
{
    // Draws wrap around once used up: with {4, 7}, the third call gives 4 again.
    const int32_t value = FDraws[static_cast<size_t>(FTaken) % FDraws.size()];
    ++FTaken;
    return value;
}
