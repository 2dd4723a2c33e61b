/*
 * The game's states, each held in one unsigned byte.
 */
#pragma once

#include <cstdint>

enum TGameState : uint8_t {
    gsTitle = 0,
    gsNewGame = 1,
    gsRetry = 2,
    gsFinished = 3,
    gsHalted = 4,
    gsCreated = 5,
};
