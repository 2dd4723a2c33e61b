/*
 * Turns the value dialog's text into a rectangle count kept within
 * MinRectangleCount..MaxRectangleCount.
 */
#include "app/RectangleCount.h"

#include <string>

#include "app/ClampValue.h"
#include "app/Prompter.h"
#include "platform/Convert.h"

int32_t RectangleCountFromText(std::string_view text, int32_t current)
{
    // With current 6: "abc" keeps 6, "0" becomes 1, and a number above the maximum becomes
    // MaxRectangleCount.
    return ClampValue(StrToInt(text).value_or(current), MinRectangleCount, MaxRectangleCount);
}

std::optional<int32_t> AskRectangleCount(TPrompter& prompter, int32_t current)
{
    std::string text = IntToStr(current);
    if (!prompter.AskValue("Rectangle Count", "Enter rectangle count. (1-12)", text)) {
        return std::nullopt;
    }
    return RectangleCountFromText(text, current);
}
