#pragma once

#include <string>

// Why the game found no display to show its window on, checked before Qt starts; each is
// the tail of the one line the game prints before it ends.

std::string NoXDisplaySetText();
std::string XDisplayUnreachableText(const std::string& display);
std::string NoWaylandDisplaySetText();
std::string NoRuntimeFolderText(const std::string& waylandDisplay);
std::string WaylandPathTooLongText(const std::string& path);
std::string WaylandUnreachableText(const std::string& path);
std::string NoDisplaySetText();
