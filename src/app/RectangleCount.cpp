#include "app/RectangleCount.h"

#include "app/ClampValue.h"
#include "platform/Convert.h"

int32_t RectangleCountFromText(std::string_view text, int32_t current)
{
    return ClampValue(StrToInt(text).value_or(current), MinRectangleCount, MaxRectangleCount);
}
