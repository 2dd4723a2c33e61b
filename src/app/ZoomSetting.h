#pragma once

#include <optional>
#include <string>

// The zoom is kept as the key "Zoom" beside "Values" in the settings file, and only while it
// is not 1: a file of a game that was never zoomed stays, byte for byte, what it always was.
extern const std::string ZoomKey;

// The level a stored text asks for, given the largest level that fits on the screen now
// (at least 1). No key at all is 1. A whole number from 1 to `largestFitting` is itself;
// anything else, a text that is no whole number, below 1 or beyond what fits, gives
// `largestFitting`.
int ZoomFromText(const std::optional<std::string>& text, int largestFitting);

// The level the file asks for, as ZoomFromText reads it. A missing or unreadable file counts
// as one without the key. Never throws.
int ReadZoomSetting(const std::string& fileName, int largestFitting);

// Stores a level above 1 under "Zoom" and removes the key at 1, keeping everything else the
// file holds. A file that already says as much is not written again, and a file that cannot
// be read is left alone. Never throws; returns false when the file could not be brought to
// say the level.
bool WriteZoomSetting(const std::string& fileName, int zoom);
