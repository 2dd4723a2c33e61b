/*
 * When StrToInt fails it falls back to `current`, which is then clamped as well.
 */
#include "storage/RectangleCount.h"

#include "base/Convert.h"
#include "storage/ClampValue.h"

int32_t RectangleCountFromText(std::string_view text, int32_t current)
{
    return ClampValue(StrToInt(text).value_or(current), MinRectangleCount, MaxRectangleCount);
}
