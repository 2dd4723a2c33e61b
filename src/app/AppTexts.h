#pragma once

#include <string>

// The main window's fixed texts, built once before any window exists.
extern const std::string TitleText;
extern const std::string TipsText;  // seven lines joined by CR LF
extern const std::string AboutText; // names the system this build is for
extern const std::string SettingsSection;
extern const std::string SettingsKey;
extern const std::string ZoomKey;
extern const std::string SettingsFileName; // "Settings.ini"

// The files beside the executable; `folder` ends in its separator, and the names are
// plain concatenations of it and the relative name.
std::string HelpFilePathIn(const std::string& folder);
std::string SettingsFilePathIn(const std::string& folder);
