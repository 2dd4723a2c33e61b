#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "storage/RectangleCount.h"

class TMemIniFile;

// The options and window position of the settings file's "Values". The main window fills it
// from the objects that own the values before reading or writing, and copies it back after
// reading; so a value the file does not reach keeps what the window had. The members'
// initial values are the game's defaults.
struct TSettingsValues {
    int32_t Count = DefaultRectangleCount;
    bool ShowClouds = true;
    bool PlaySound = true;
    bool RestorePosition = true;
    // Window frame, screen pixels; empty when the file did not reach the entry. Every 32-bit
    // value is a position, so emptiness cannot be a value of its own.
    std::optional<int32_t> Left = 0;
    std::optional<int32_t> Top = 0;

    friend bool operator==(const TSettingsValues&, const TSettingsValues&) = default;
};

// Entry order of the "Values" list; the last entry, enEmpty, is always empty and never read.
enum TSettingsEntry : size_t { enCount, enShowClouds, enPlaySound, enRestorePosition, enLeft, enTop, enEmpty };
inline constexpr size_t SettingsEntryCount = enEmpty + 1;

// Applies a "Values" text entry by entry: count (clamped to 1..12), Show Clouds, Play Sound,
// Restore Position, then left and top only when Restore Position is now on. Stops at the
// first entry that is missing or does not convert; what came before it stays applied.
// Returns true when it got through.
bool ApplySettingsText(const std::string& text, TSettingsValues& values);

// The seven entries, e.g. "6,-1,-1,-1,120,80,"; the empty last one leaves a trailing comma.
// The position is written also when Restore Position is off; an empty one as 0.
std::string SettingsText(const TSettingsValues& values);

// The "Values" key of section "Settings" in an INI image: read into `values` as
// ApplySettingsText does (a missing key leaves everything as it was), or stored, replacing
// the key's line and keeping everything else the image holds.
bool ReadSettingsIni(const TMemIniFile& ini, TSettingsValues& values);
void StoreSettingsIni(TMemIniFile& ini, const TSettingsValues& values);
