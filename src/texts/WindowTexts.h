#pragma once

#include <cstdint>
#include <string>

// The main window's questions, message captions and the menu items it makes itself.

std::string DefaultsQuestionText();
std::string HelpQuestionText();
std::string HelpFailedText(const std::string& path);
std::string TryCountText(int32_t tries);

std::string DefaultCaption();
std::string StatusCaption();
std::string TipsCaption();
std::string AboutCaption();
std::string HelpCaption();

// The value dialog's caption and line when it asks for the rectangle count.
std::string RectangleCountCaption();
std::string RectangleCountPrompt(int32_t lo, int32_t hi);

// Options > Zoom and its items, one per level, with their access keys.
std::string ZoomMenuText();
std::string ZoomItemText(int level);
