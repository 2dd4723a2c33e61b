#pragma once

#include <string>

// The main window's fixed texts, built once before any window exists.
extern const std::string TitleText;
extern const std::string TipsText;  // seven lines joined by CR LF
extern const std::string AboutText; // names the system this build is for
