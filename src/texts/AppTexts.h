#pragma once

#include <string>

// The texts that name the game and tell about it. Like every text of texts/, each is made
// when asked for, through Qt's translation, so that a translation loaded with the
// application is the one shown.

// "Quillory": the window's title, the application's name, the head of error lines.
std::string TitleText();
// Seven lines joined by CR LF.
std::string TipsText();
// Names the system this build is for and its version, then the rights notice.
std::string AboutText();
