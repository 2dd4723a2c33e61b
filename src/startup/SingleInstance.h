#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "startup/InstancePlace.h"
#include "startup/LaunchRequest.h"

class TFileLock;
class TLaunchServer;

enum class TStartRole {
    srPlay,       // this start is the game: no other runs on its settings folder, or none can be found
    srHandedOver, // the game that runs has the request: this start ends
    srNoAnswer,   // a game runs but did not take the request in time
};

// One game for each player and settings folder. The running game holds a lock, which the
// system lets go when the game dies however it ends, and listens on a socket; a later
// start that finds the lock held hands its request over the socket instead of playing.
class TSingleInstance {
public:
    // Without a place, every start plays, as a game that cannot tell would.
    explicit TSingleInstance(std::optional<TInstancePlace> place);
    ~TSingleInstance();

    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // Becomes the game of its place, or hands `request` to the game that is, trying for at
    // most `patience`: long enough for a game that is still starting or just ending.
    TStartRole Claim(const TLaunchRequest& request, std::chrono::milliseconds patience);

    // Where the requests of later starts go, once this start is the game.
    void OnRequest(std::function<void(const TLaunchRequest& request)> handler);
    // Later starts find no game from now on; once the lock goes too, the next one plays.
    void StopListening();

private:
    bool TryToLead();

    std::optional<TInstancePlace> FPlace;
    std::unique_ptr<TFileLock> FLock;
    std::unique_ptr<TLaunchServer> FServer; // after the lock, so that it closes first
};
