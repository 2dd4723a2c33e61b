/*
 * Asks for a rectangle count through the prompter, starting from the current count as text, and
 * turns the accepted text into a count, passing the current count along.
 */
#include "dialogs/RectangleCountPrompt.h"

#include <string>

#include "base/Convert.h"
#include "dialogs/Prompter.h"
#include "storage/RectangleCount.h"
#include "texts/WindowTexts.h"

std::optional<int32_t> AskRectangleCount(TPrompter& prompter, int32_t current)
{
    std::string text = IntToStr(current);
    if (!prompter.AskValue(RectangleCountCaption(), RectangleCountPrompt(MinRectangleCount, MaxRectangleCount), text)) {
        return std::nullopt;
    }
    return RectangleCountFromText(text, current);
}
