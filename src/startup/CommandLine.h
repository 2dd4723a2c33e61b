#pragma once

#include <optional>
#include <string>

// What the command line asks for. Besides the two informational options the game takes a
// pattern code or a link to one; anything else is ignored, and none of it reaches Qt.
enum class TCommand { Play, Help, Version };

// The first of "--help"/"-h" and "--version"/"-v" decides; without either the game plays.
TCommand ParseCommandLine(int argc, const char* const* argv);

// The code the game is to start on, as the text for the code reader: from the first
// argument that is a link of the game's scheme, reads as a code, or is written like one
// (letters and digits in groups joined by dashes), so that a mistyped code is shown with its
// fault rather than dropped. Nothing when no argument is any of these.
std::optional<std::string> PatternCodeArgument(int argc, const char* const* argv);

// The text of --help: what the game is, its options, and where its files live, for a game
// whose executable is in `folder` (ending in its separator).
std::string UsageText(const std::string& folder);
