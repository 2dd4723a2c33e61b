#pragma once

#include <string>

// The application's title, held program-wide as the old application object held it. The
// main window sets it at start-up; the title screen shows it.
const std::string& ApplicationTitle();
void SetApplicationTitle(std::string title);
