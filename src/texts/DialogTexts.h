#pragma once

#include <cstdint>
#include <string>

// What the pattern code and statistics dialogs say in sentences they build themselves; their
// fixed captions are in their .ui files. Each text is looked up when asked for, so that a
// translation installed after start is the one shown. Texts are UTF-8.

// Why a pattern code was refused, one sentence each.
std::string PatternCodeEmptyText();
// `shown` is a plain ASCII character the code holds and no code has.
std::string PatternCodeBadCharacterText(char shown);
// The same for a character that cannot be shown alone (a control or part of a longer one).
std::string PatternCodeUnshownCharacterText();
std::string PatternCodeBadCountText();
std::string PatternCodeBadLengthText();
std::string PatternCodeBadCheckText();
std::string PatternCodeNoPatternText();
std::string PatternCodeEqualAreasText();

// How a rectangle count is named to the player: "1 rectangle", "6 rectangles".
std::string StatisticsRectanglesText(int32_t count);
// Solved patterns with their share of the played ones: "3 (50%)".
std::string StatisticsSolvedShareText(int64_t solved, int64_t percent);
// A figure of the statistics (played, streaks, a column of the chart): plain digits in
// English, the locale's grouping where a translation asks for it.
std::string StatisticsNumberText(int64_t value);
// The line shown while the pattern on the board had been counted before.
std::string StatisticsPlayedBeforeText();
// The question before the figures of `count` are cleared, and its caption.
std::string StatisticsResetQuestionText(int32_t count);
std::string StatisticsResetCaptionText();
