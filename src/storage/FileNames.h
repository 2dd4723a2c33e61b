#pragma once

#include <string>
#include <vector>

// The files the game keeps or reads in its folders, and the entries of the settings file:
// each name is written here once.
extern const std::string SettingsFileName;   // "Settings.ini"
extern const std::string StatisticsFileName; // "Statistics.ini"
extern const std::string SettingsSection;
extern const std::string SettingsKey;
extern const std::string ZoomKey;

// Paths in a folder; `folder` ends in its separator, and the names are plain
// concatenations of it and the relative name. The help page of no folder is no path.
std::string HelpFilePathIn(const std::string& folder);
// The help page in the first of `languages` (codes such as "de", most wanted first, as
// PreferredLanguages gives them) that has one in the folder: Help/index.<code>.html beside
// the English Help/index.html, whose pictures the translations share. English when none has.
std::string HelpFilePathIn(const std::string& folder, const std::vector<std::string>& languages);
std::string SettingsFilePathIn(const std::string& folder);
std::string StatisticsFilePathIn(const std::string& folder);
