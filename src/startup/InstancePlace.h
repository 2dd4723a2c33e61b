#pragma once

#include <optional>
#include <string>

// Where the game of one settings folder is found by later starts: a lock that the running
// game holds, and the socket it listens on. Both lie in a folder of the player's own, so
// that no other user can take the names or reach the game; and there is one pair for each
// settings folder, since two games on one folder would fight over its files, while games
// on different folders (copies of the game of their own) do not meet at all.
struct TInstancePlace {
    std::string LockPath;
    std::string SocketPath;

    friend bool operator==(const TInstancePlace&, const TInstancePlace&) = default;
};

// The place for `settingsFolder` in `runtimeFolder`; nothing without a runtime folder.
std::optional<TInstancePlace> InstancePlaceIn(const std::string& runtimeFolder, const std::string& settingsFolder);

// The game's folder in the player's runtime folder, "quillory/" in $XDG_RUNTIME_DIR, made
// private to the player when missing. Where XDG_RUNTIME_DIR is unset or not the player's
// own private folder, Qt's stand-in below the temporary folder serves, which it makes and
// checks as private; a folder of that name that another user made is refused. Empty when
// there is none: the game then plays without looking for another.
std::string GameRuntimeFolder();
