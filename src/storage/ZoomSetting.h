#pragma once

#include <optional>
#include <string>

class TMemIniFile;

// The zoom is kept as the key "Zoom" beside "Values" in the settings file, and only while it
// is not 1: a file of a game that was never zoomed stays, byte for byte, what it always was.

// The level a stored text asks for: a whole number from 1 to 4 is itself; no key at all, and
// anything else (no whole number, below 1, beyond 4), is 1. What fits on the screen is not
// the file's business: the level is the player's choice, shown where it fits.
int ZoomFromText(const std::optional<std::string>& text);

// The level an INI image asks for, as ZoomFromText reads it.
int ReadZoomIni(const TMemIniFile& ini);

// Brings the image to ask for `zoom` (kept in 1..4): a level above 1 is stored under "Zoom",
// and at 1 the key is removed. An image that already asks for that level, in whatever form,
// is left as it is. Returns whether the image changed.
bool StoreZoomIni(TMemIniFile& ini, int zoom);
