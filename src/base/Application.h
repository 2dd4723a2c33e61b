#pragma once

#include <string>

// The application's title, held program-wide so that the title screen can show it without
// knowing the main window. The main window sets it at start-up.
const std::string& ApplicationTitle();
void SetApplicationTitle(std::string title);
