/*
 * Both functions work on raw bytes. Trim narrows the view into the same text without copying, and
 * SameText folds only a to z before comparing.
 */
#include "base/TextUtils.h"

namespace {

char FoldAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string_view Trim(std::string_view text)
{
    size_t first = 0;
    while (first < text.size() && IsBlankOrControl(text[first])) {
        ++first;
    }
    size_t last = text.size();
    // The condition last > first stops this scan at the front cut, so an all-blank text gives an
    // empty view.
    while (last > first && IsBlankOrControl(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
    }
    return true;
}
