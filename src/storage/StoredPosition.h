#pragma once

#include <string>


// The window position entries of the settings file's "Values" (the fifth and sixth), as the
// file holds them. Where the window system hides the window's position, the game cannot
// know a better one, so it writes back these entries: a position saved under a window system
// that shows it then survives runs under one that does not.
struct TStoredPosition {
    // Empty when the file has no such entry.
    std::string Left;
    std::string Top;

    friend bool operator==(const TStoredPosition&, const TStoredPosition&) = default;
};

// The entries of a "Values" text, split by the comma list rules; read whatever the other
// entries hold, also when Restore Position is off.
TStoredPosition StoredPositionOf(const std::string& valuesText);

// `valuesText`, as SettingsText writes it, with its position entries replaced by `position`.
std::string WithStoredPosition(const std::string& valuesText, const TStoredPosition& position);
