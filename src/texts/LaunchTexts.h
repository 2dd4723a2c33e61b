#pragma once

#include <string>

// What the game says about a pattern code handed to it from outside: on its command line,
// through a link, or by a later start of the game while this one runs.

// The question before a handed code replaces the try in play, and its caption.
std::string LeaveTryQuestionText(const std::string& code);
std::string LeaveTryCaption();

// When the game that already runs takes no handed code: the start ends with this instead.
std::string NoAnswerText();
