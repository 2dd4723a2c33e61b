/*
 * Splits and joins the settings file's comma lists: SplitCommaText walks the text with one
 * position that ReadQuoted and ReadPlain advance past each entry, and JoinCommaText quotes only
 * those entries that would not read back unchanged otherwise.
 */
#include "base/CommaText.h"

#include <algorithm>

#include "base/TextUtils.h"

namespace {

bool NeedsQuotes(const std::string& entry)
{
    return std::any_of(entry.begin(), entry.end(),
                       [](char c) { return c == ',' || c == '"' || IsBlankOrControl(c); });
}

std::string Quoted(const std::string& entry)
{
    std::string result = "\"";
    for (char c : entry) {
        result += c;
        if (c == '"') {
            result += '"';
        }
    }
    result += '"';
    return result;
}

size_t SkipBlanks(std::string_view text, size_t pos)
{
    while (pos < text.size() && IsBlankOrControl(text[pos])) {
        ++pos;
    }
    return pos;
}

// `pos` is on the opening quote; returns the entry and moves `pos` past the closing quote,
// or to the end of the text when the quote is never closed.
std::string ReadQuoted(std::string_view text, size_t& pos)
{
    std::string entry;
    ++pos;
    while (pos < text.size()) {
        const char c = text[pos++];
        if (c != '"') {
            entry += c;
        } else if (pos < text.size() && text[pos] == '"') {
            entry += '"';
            ++pos;
        } else {
            break;
        }
    }
    return entry;
}

std::string ReadPlain(std::string_view text, size_t& pos)
{
    const size_t start = pos;
    while (pos < text.size() && text[pos] != ',' && !IsBlankOrControl(text[pos])) {
        ++pos;
    }
    return std::string(text.substr(start, pos - start));
}

} // namespace

std::vector<std::string> SplitCommaText(std::string_view text)
{
    // find gives npos when there is no NUL, and substr then keeps the whole text.
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> entries;
    size_t pos = SkipBlanks(text, 0);
    while (pos < text.size()) {
        entries.push_back(text[pos] == '"' ? ReadQuoted(text, pos) : ReadPlain(text, pos));
        pos = SkipBlanks(text, pos);
        if (pos < text.size() && text[pos] == ',') {
            ++pos;
            // An inner empty entry comes from ReadPlain stopping at once on the next comma ("a,,b"
            // gives a, empty, b); only a trailing comma needs this extra push, since the loop ends
            // before reading anything after it.
            if (pos == text.size()) {
                entries.emplace_back();
            }
            pos = SkipBlanks(text, pos);
        }
    }
    return entries;
}

std::string JoinCommaText(const std::vector<std::string>& entries)
{
    // One empty entry would otherwise join to nothing at all, which splits back to no entries.
    if (entries.size() == 1 && entries.front().empty()) {
        return "\"\"";
    }
    std::string result;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            result += ',';
        }
        result += NeedsQuotes(entries[i]) ? Quoted(entries[i]) : entries[i];
    }
    return result;
}
