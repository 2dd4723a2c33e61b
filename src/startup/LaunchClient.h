#pragma once

#include <chrono>
#include <string>

#include "startup/LaunchRequest.h"

enum class THandOver {
    hoTaken,    // the running game answered: it has the request
    hoNoGame,   // nobody listens, or the game went while it was being asked
    hoNoAnswer, // a game listens but did not answer in time
};

// Hands `request` to the game listening at `socketPath`, waiting until `deadline` at most.
THandOver HandOver(const std::string& socketPath, const TLaunchRequest& request,
                   std::chrono::steady_clock::time_point deadline);
