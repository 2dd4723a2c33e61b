/*
 * Tests the text codes of patterns: PatternCode turns a list of rectangles into a code and
 * ReadPatternCode reads it back or reports an error kind. Patterns come from the seeded generator
 * or from Nested, which places each rectangle on its own slot of every coordinate. The tests check
 * round trips for 1 to 12 rectangles, code length and dash grouping, loose reading of case,
 * blanks, dashes and lookalike letters, and refusal of every single changed character and adjacent
 * swap. They also check each error kind, and that IsPossiblePattern agrees with PatternCode
 * producing a code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "base/Random.h"
#include "game/GamePattern.h"
#include "game/GamePatternCode.h"

namespace {

using enum TPatternCodeError;

// Thirty-two symbols: the ten digits and the letters without I, L, O and U.
const std::string Symbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// RandomSeed resets the shared generator, so each count and seed pair always yields the same
// pattern.
std::vector<TRect> Generated(int32_t count, uint32_t seed)
{
    RandomSeed(seed);
    TGamePattern pattern;
    pattern.FCount = count;
    pattern.Generate();
    return pattern.FRectangles;
}

// Rectangle k takes slot k of every coordinate: nested, so the areas all differ.
std::vector<TRect> Nested(int32_t count, bool outermostFirst)
{
    std::vector<TRect> rectangles;
    for (int32_t k = 0; k < count; ++k) {
        // Slot s has left 16 + 16s, top 16 + 12s, right 432 - 16s and bottom 328 - 12s: s = 0 is
        // {16, 16, 432, 328} and s = 11 is {192, 148, 256, 180}. outermostFirst decides whether
        // rectangle 0 is the largest or the smallest.
        const int32_t s = outermostFirst ? k : 11 - k;
        rectangles.push_back({16 + 16 * s, 16 + 12 * s, 432 - 16 * s, 328 - 12 * s});
    }
    return rectangles;
}

std::string Plain(const std::string& code)
{
    std::string plain;
    std::copy_if(code.begin(), code.end(), std::back_inserter(plain), [](char c) { return c != '-'; });
    return plain;
}

// `body` completed with the one last character that the check accepts.
std::string WithCheck(const std::string& body)
{
    for (const char c : Symbols) {
        // Tries each symbol as the last character and keeps the first one the check lets through,
        // so a case can fail on something other than the check.
        if (ReadPatternCode(body + c).Error != pcBadCheck) {
            return body + c;
        }
    }
    ADD_FAILURE() << "no check character completes " << body;
    return body;
}

// The digits of `value` in base 32, `digits` of them, most significant first.
std::string Base32(uint64_t value, int digits)
{
    // Digits that do not fit are dropped. Worked: Base32(20736, 3) gives digits 20, 8, 0, that is
    // "M80".
    std::string text(static_cast<size_t>(digits), '0');
    for (int d = digits - 1; d >= 0; --d) {
        text[static_cast<size_t>(d)] = Symbols[value % 32];
        value /= 32;
    }
    return text;
}

} // namespace

TEST(GamePatternCodeTest, RoundTripsEveryCount)
{
    std::vector<std::vector<TRect>> patterns;
    for (int32_t count = 1; count <= 12; ++count) {
        for (uint32_t seed : {1u, 77u, 4099u}) {
            patterns.push_back(Generated(count, seed * 13 + static_cast<uint32_t>(count)));
        }
        // The lowest and the highest rank of each count.
        patterns.push_back(Nested(count, true));
        patterns.push_back(Nested(count, false));
    }
    for (const auto& rectangles : patterns) {
        const std::string code = PatternCode(rectangles);
        SCOPED_TRACE(code);
        const std::string plain = Plain(code);
        EXPECT_LE(plain.size(), 32u);
        EXPECT_TRUE(std::all_of(plain.begin(), plain.end(), [](char c) { return std::isalnum(c) != 0; }));
        // Dashes sit at 4, 9, 14 and on, so the code is written in groups of four.
        for (size_t i = 4; i < code.size(); i += 5) {
            EXPECT_EQ(code[i], '-');
        }
        const TPatternCodeResult read = ReadPatternCode(code);
        EXPECT_EQ(read.Error, pcNone);
        EXPECT_EQ(read.Rectangles, rectangles);
    }
    // Twelve nested rectangles taken innermost first take 26 symbols once the dashes are removed.
    EXPECT_EQ(Plain(PatternCode(Nested(12, false))).size(), 26u);
}

TEST(GamePatternCodeTest, ReadingIgnoresCaseBlanksAndDashes)
{
    const std::vector<TRect> rectangles = Generated(7, 5);
    const std::string plain = Plain(PatternCode(rectangles));
    std::string loose = " ";
    for (size_t i = 0; i < plain.size(); ++i) {
        loose += static_cast<char>(std::tolower(static_cast<unsigned char>(plain[i])));
        // Every symbol is lowercased; a dash follows every third, a blank and a tab the next,
        // nothing the one after.
        loose += i % 3 == 0 ? "-" : (i % 3 == 1 ? " \t" : "");
    }
    loose += "--\n";
    EXPECT_EQ(ReadPatternCode(loose).Rectangles, rectangles);

    // The letters that codes leave out read as the digits they look like.
    const std::vector<TRect> nested = Nested(12, true); // the first rank: all zeros
    std::string lookalikes = Plain(PatternCode(nested));
    // "C" is symbol 12, the count of rectangles, and the zeros after it are the rank.
    ASSERT_EQ(lookalikes.substr(0, 4), "C000");
    lookalikes[1] = 'O';
    lookalikes[2] = 'o';
    EXPECT_EQ(ReadPatternCode(lookalikes).Rectangles, nested);
    const std::vector<TRect> one = Nested(1, true);
    const std::string oneCode = Plain(PatternCode(one));
    for (const char c : {'I', 'i', 'L', 'l'}) {
        EXPECT_EQ(ReadPatternCode(std::string(1, c) + oneCode.substr(1)).Rectangles, one) << c;
    }
}

TEST(GamePatternCodeTest, EveryWrongCharacterAndEverySwapIsRefused)
{
    for (const auto& rectangles : {Generated(1, 3), Generated(6, 8), Generated(12, 21), Nested(12, false)}) {
        const std::string code = Plain(PatternCode(rectangles));
        SCOPED_TRACE(code);
        for (size_t at = 0; at < code.size(); ++at) {
            for (const char c : Symbols) {
                if (c == code[at]) {
                    continue;
                }
                std::string wrong = code;
                wrong[at] = c;
                const TPatternCodeError error = ReadPatternCode(wrong).Error;
                EXPECT_NE(error, pcNone) << wrong;
                // Past the count the length stays right, so it is the check that refuses.
                if (at > 0) {
                    EXPECT_EQ(error, pcBadCheck) << wrong;
                }
            }
        }
        // Equal neighbours are skipped because swapping them leaves the code unchanged.
        for (size_t at = 0; at + 1 < code.size(); ++at) {
            if (code[at] == code[at + 1]) {
                continue;
            }
            std::string swapped = code;
            std::swap(swapped[at], swapped[at + 1]);
            EXPECT_NE(ReadPatternCode(swapped).Error, pcNone) << swapped;
        }
    }
}

TEST(GamePatternCodeTest, RefusedCodes)
{
    const std::string good = Plain(PatternCode(Generated(6, 11)));
    // Two rectangles with swapped lefts and rights (slots 0, 1 and 1, 0) and swapped tops
    // and bottoms: 400 x 300 both. Ranked by hand, each slot among the ones still free:
    // lefts 0 0, rights 1 0, tops 0 0, bottoms 1 0 in radices 12, 11.
    const uint64_t equalAreasRank = ((((((0 * 11 + 0) * 12 + 1) * 11 + 0) * 12 + 0) * 11 + 0) * 12 + 1) * 11 + 0;
    struct Case {
        std::string text;
        TPatternCodeError error;
    };
    // "U" is not a symbol; "0" and "D" (13) are counts outside 1 to 12; "6" holds a count with no
    // rank; the pcBadCheck case changes only the character at index 3.
    const Case cases[] = {
        {"", pcEmpty},
        {" - \t-", pcEmpty},
        {good.substr(0, 5) + "U" + good.substr(6), pcBadCharacter},
        {good + "!", pcBadCharacter},
        {"\xC3\xA9" + good, pcBadCharacter},
        {"0" + good.substr(1), pcBadCount},
        {"D" + good.substr(1), pcBadCount},
        {good.substr(0, good.size() - 1), pcBadLength},
        {good + "0", pcBadLength},
        {"6", pcBadLength},
        {good.substr(0, 3) + (good[3] == 'A' ? "B" : "A") + good.substr(4), pcBadCheck},
        // Twelve to the fourth patterns of one rectangle need three digits, which reach further.
        {WithCheck("1ZZZ"), pcNoPattern},
        {WithCheck("1" + Base32(12 * 12 * 12 * 12, 3)), pcNoPattern},
        {WithCheck("2" + Base32(equalAreasRank, 6)), pcEqualAreas},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TPatternCodeResult read = ReadPatternCode(c.text);
        EXPECT_EQ(read.Error, c.error);
        EXPECT_TRUE(read.Rectangles.empty());
    }
    EXPECT_EQ(ReadPatternCode(good + "!").BadCharacter, '!');
    // BadCharacter is the first refused byte: for UTF-8 "é" that is its lead byte 0xC3, not the
    // whole character.
    EXPECT_EQ(ReadPatternCode("\xC3\xA9").BadCharacter, '\xC3');
    // The last rank of one rectangle is still a pattern.
    EXPECT_EQ(ReadPatternCode(WithCheck("1" + Base32(12 * 12 * 12 * 12 - 1, 3))).Error, pcNone);
}

TEST(GamePatternCodeTest, OnlyPatternsThatGeneratingCouldMakeHaveACode)
{
    const std::vector<TRect> good = Generated(3, 2);
    const auto changed = [&good](auto change) {
        std::vector<TRect> rectangles = good;
        change(rectangles);
        return rectangles;
    };
    struct Case {
        const char* what;
        std::vector<TRect> rectangles;
        bool possible;
    };
    const Case cases[] = {
        {"generated", good, true},
        {"empty", {}, false},
        {"thirteen", changed([](auto& r) { r.resize(13, r[0]); }), false},
        {"left between slots", changed([](auto& r) { r[1].left += 8; }), false},
        {"top past the last slot", changed([](auto& r) { r[0].top = 16 + 12 * 12; }), false},
        {"right before the first slot", changed([](auto& r) { r[2].right = 448; }), false},
        {"bottom on a left's grid", changed([](auto& r) { r[0].bottom = 320; }), false},
        {"two equal lefts", changed([](auto& r) { r[1].left = r[0].left; }), false},
        {"two equal areas", {{16, 16, 416, 316}, {32, 28, 432, 328}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPossiblePattern(c.rectangles), c.possible) << c.what;
        // A code is produced exactly when the pattern is possible; for any refused pattern
        // PatternCode returns an empty string.
        EXPECT_EQ(PatternCode(c.rectangles).empty(), !c.possible) << c.what;
    }
}
