#pragma once

#include <string>

// What the command line asks for. The game itself takes no arguments: anything that is not
// one of the two informational options is ignored, and none of it reaches Qt.
enum class TCommand { Play, Help, Version };

// The first of "--help"/"-h" and "--version"/"-v" decides; without either the game plays.
TCommand ParseCommandLine(int argc, const char* const* argv);

// The text of --help: what the game is, its options, and where its files live, for a game
// whose executable is in `folder` (ending in its separator).
std::string UsageText(const std::string& folder);
