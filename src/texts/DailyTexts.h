#pragma once

#include <cstdint>
#include <string>

// What the pattern of the day and its page in the statistics say. Texts are UTF-8 and looked
// up when asked for, like every text of texts/.

// The window's title while a day's pattern is on the board: `title` with the day's `date`.
std::string DailyWindowTitleText(const std::string& title, const std::string& date);

// The page's tab, its figures' labels, the calendar's legend and the copy button.
std::string DailyPageTitleText();
std::string DailyPlayedLabelText();
std::string DailySolvedFirstLabelText();
std::string DailyCurrentStreakLabelText();
std::string DailyBestStreakLabelText();
std::string DailySolvedFirstMarkText();
std::string DailyPlayedMarkText();
std::string DailyNotPlayedMarkText();
std::string DailyCopyResultText();

// The line a player pastes to friends: the day, its rectangle count and how its counted try
// went, without anything of the pattern. "Quillory 2027-01-04 · 7 rectangles · solved at
// try 1" when it had no miss, else "... · 2 misses".
std::string DailyResultLineText(const std::string& date, int32_t count, int32_t tryNumber, int32_t misses);
// Shown in place of the line for a day without a result.
std::string DailyNotPlayedText(const std::string& date);
