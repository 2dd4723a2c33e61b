#pragma once

#include <optional>
#include <string>

// The zoom is kept as the key "Zoom" beside "Values" in the settings file, and only while it
// is not 1: a file of a game that was never zoomed stays, byte for byte, what it always was.
extern const std::string ZoomKey;

// The level a stored text asks for: a whole number from 1 to 4 is itself; no key at all, and
// anything else (no whole number, below 1, beyond 4), is 1. What fits on the screen is not
// the file's business: the level is the player's choice, shown where it fits.
int ZoomFromText(const std::optional<std::string>& text);

// The level the file asks for, as ZoomFromText reads it. A missing or unreadable file counts
// as one without the key. Never throws.
int ReadZoomSetting(const std::string& fileName);

// Brings the file to ask for `zoom` (kept in 1..4): a level above 1 is stored under "Zoom",
// and at 1 the key is removed, keeping everything else the file holds. A file that already
// asks for that level, in whatever form, is not written again, and a file that cannot be
// read is left alone. Never throws; returns false when the file could not be brought to say
// the level.
bool WriteZoomSetting(const std::string& fileName, int zoom);
