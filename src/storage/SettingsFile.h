#pragma once

#include <string>

#include "game/BoardScale.h"
#include "storage/Settings.h"
#include "storage/StoredPosition.h"

// Everything the game keeps in the settings file, read and saved together so that one run
// opens the file once at start and replaces it once at the end.
struct TSettings {
    TSettingsValues Values;
    // The position entries as the file held them when it was read.
    TStoredPosition StoredPosition;
    // Where the window system hides the window's position, StoredPosition goes back in place
    // of Values' own: the game cannot know a better one.
    bool WritesStoredPosition = false;
    // The level the player chose, also where the screen shows a smaller one.
    int Zoom = MinZoom;

    friend bool operator==(const TSettings&, const TSettings&) = default;
};

// Reads the file into `settings`: "Values" as ApplySettingsText does, its position entries
// as they stand, and "Zoom" as ZoomFromText does. A missing file, section or key reads as an
// empty one; an unreadable file leaves everything as it was. Never throws; returns true when
// every entry due in "Values" was read.
bool ReadSettingsFile(const std::string& fileName, TSettings& settings);

// Loads the file so that whatever else it holds survives, stores "Values" and brings "Zoom"
// to the level (removed at 1, left as it stands when it already asks for the level), then
// replaces the file once, making its folder when missing. A file that cannot be read is left
// alone rather than overwritten. Never throws; returns false when nothing was written, with
// one line naming the file and the reason in `error` when one is given.
bool SaveSettingsFile(const std::string& fileName, const TSettings& settings, std::string* error = nullptr);
