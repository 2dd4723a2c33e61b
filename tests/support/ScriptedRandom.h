#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/Random.h"

// Hands out a fixed list of draws, then repeats the list from its start; counts what was
// taken so that tests can check the number of draws an operation made. With
// TRandomOverride it replays a game exactly.
class TScriptedRandom : public TRandomSource {
public:
    explicit TScriptedRandom(std::vector<int32_t> draws) : FDraws(std::move(draws))
    {
        if (FDraws.empty()) {
            throw std::invalid_argument("a scripted random source needs at least one draw");
        }
    }
    int32_t Draw() override
    {
        const int32_t value = FDraws[static_cast<size_t>(FTaken) % FDraws.size()];
        ++FTaken;
        return value;
    }
    int Taken() const { return FTaken; }

private:
    std::vector<int32_t> FDraws;
    int FTaken = 0;
};
