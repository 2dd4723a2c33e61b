#pragma once

#include <string>

// What the game prints before its window exists.

// The text of --help: what the game is, its options, and where its files are: the settings
// file beside the game, the install marker's name, the sound folder and the help page.
std::string HelpText(const std::string& settingsPath, const std::string& markerName, const std::string& soundFolder,
                     const std::string& helpPath);

// "Quillory" and the version, one line.
std::string VersionText();

// When the window system failed to come up and nothing else said why.
std::string NoWindowSystemText();

// When the game cannot watch for termination signals, which would lose the player's options.
std::string NoSignalPipeText();

// One line on standard error: the game's name, then what went wrong.
std::string ErrorLine(const std::string& problem);
