#pragma once

#include <sys/types.h>

#include <string>

// Clears the way for a new game's socket at `path`: removes a socket found there, which the
// caller's lock shows to be a dead game's, and nothing else. False when something that is
// no socket is there (the player's, whatever it is) or the socket cannot be removed.
bool RemoveDeadSocket(const std::string& path);

// The socket file a game just bound at `path`. It goes with the game, but only while it is
// still the file the game made: once a later game has put its own socket there, that one
// stays.
class TSocketFile {
public:
    explicit TSocketFile(std::string path);
    ~TSocketFile();

    TSocketFile(const TSocketFile&) = delete;
    TSocketFile& operator=(const TSocketFile&) = delete;

private:
    std::string FPath;
    bool FKnown = false;
    dev_t FDevice = 0;
    ino_t FInode = 0;
};
