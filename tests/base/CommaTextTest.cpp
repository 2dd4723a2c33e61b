/*
 * Checks how SplitCommaText and JoinCommaText treat commas, quotes, whitespace and bytes, using
 * one table per direction and then a round trip. Each table case carries its own text, so a
 * failure prints the input that caused it.
 */
#include <gtest/gtest.h>

#include "base/CommaText.h"

using namespace std::string_literals;
using Entries = std::vector<std::string>;

// Each case pins one splitting rule. "a," ends with an empty entry but "a, " does not, because
// there the comma is not the last character. Whitespace outside quotes separates entries just as a
// comma does, and a doubled quote inside quotes gives one quote. A NUL ends the text, so "\0"
// "1,2" gives no entries.
TEST(CommaTextTest, SplitTable)
{
    struct Case {
        std::string text;
        Entries entries;
    } cases[] = {
        {"6,-1,-1,-1,120,80,", {"6", "-1", "-1", "-1", "120", "80", ""}},
        {"", {}},
        {"   ", {}},
        {"a", {"a"}},
        {"a,", {"a", ""}},
        {"a, ", {"a"}}, // the comma is not the last character
        {",", {"", ""}},
        {",,", {"", "", ""}},
        {",a", {"", "a"}},
        {"a,,b", {"a", "", "b"}},
        {"  5 , 0 ,\t0 ,0  ", {"5", "0", "0", "0"}},
        {"a b", {"a", "b"}},
        {"a \r\n b", {"a", "b"}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"\"", {""}},
        {"\"open", {"open"}},
        {"\"a\"b", {"a", "b"}},
        {"\"x y\" , z", {"x y", "z"}},
        {"\xE9t\xE9,\x80\xFF", {"\xE9t\xE9", "\x80\xFF"}},
        {"1,2\0,3"s, {"1", "2"}},
        {"\0" "1,2"s, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitCommaText(c.text), c.entries) << '"' << c.text << '"';
    }
}

// An entry holding a comma, a quote or whitespace is quoted, and its inner quotes are doubled. A
// lone empty entry is quoted because "" would split to no entries, while two empty entries need
// only the comma between them.
TEST(CommaTextTest, JoinTable)
{
    struct Case {
        Entries entries;
        std::string text;
    } cases[] = {
        {{"6", "-1", "-1", "-1", "120", "80", ""}, "6,-1,-1,-1,120,80,"},
        {{"4", "0", "-1", "0", "-4", "30", ""}, "4,0,-1,0,-4,30,"},
        {{}, ""},
        {{""}, "\"\""},
        {{"", ""}, ","},
        {{"a,b"}, "\"a,b\""},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"x y", "tab\there"}, "\"x y\",\"tab\there\""},
        {{"\xE9t\xE9"}, "\xE9t\xE9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JoinCommaText(c.entries), c.text) << '"' << c.text << '"';
    }
}

// Empty entries, leading and trailing spaces, a lone quote, control bytes and high bytes must all
// come back from Split exactly as Join wrote them.
TEST(CommaTextTest, JoinedListsSplitBackUnchanged)
{
    const Entries lists[] = {
        {"6", "-1", "-1", "-1", "120", "80", ""},
        {""},
        {"", ""},
        {"", "a"},
        {"a,b", "\"", " lead", "trail ", "", "x"},
        {"\x01\x1F", "\xA0\xFF"},
    };
    for (const Entries& list : lists) {
        EXPECT_EQ(SplitCommaText(JoinCommaText(list)), list) << JoinCommaText(list);
    }
}
