/*
 * Tables for ClampValue, for RectangleCountFromText, which turns a typed text into a count from 1
 * to 12 or keeps the current one, and for AskRectangleCount, which asks a prompter once, offering
 * the current count.
 */
#include <gtest/gtest.h>

#include "dialogs/RectangleCountPrompt.h"
#include "storage/ClampValue.h"
#include "storage/RectangleCount.h"
#include "support/ScriptedPrompter.h"

TEST(ClampValueTest, Table)
{
    struct Case {
        int32_t value, lo, hi, expected;
    } cases[] = {
        {5, 1, 12, 5},    {1, 1, 12, 1},   {12, 1, 12, 12}, {13, 1, 12, 12},
        {0, 1, 12, 1},    {-5, 1, 12, 1},  {INT32_MIN, 1, 12, 1}, {INT32_MAX, 1, 12, 12},
        {-3, -4, -2, -3}, {7, 7, 7, 7},
    };
    // Values outside lo..hi go to the nearer bound, even at the limits of int32_t; with lo equal
    // to hi the result is that value.
    for (const Case& c : cases) {
        EXPECT_EQ(ClampValue(c.value, c.lo, c.hi), c.expected) << c.value << " in " << c.lo << ".." << c.hi;
    }
}

TEST(RectangleCountTest, TypedTexts)
{
    constexpr int32_t current = 8;
    // Decimal with sign or leading spaces, "0x" or "$" hexadecimal are read and clamped into
    // 1..12; trailing spaces, fractions, words, empty text and numbers beyond 32 bits keep
    // `current`, so "$FFFFFFFF" gives 8.
    struct Case {
        const char* text;
        int32_t count;
    } cases[] = {
        {"5", 5},       {" 12", 12},   {"0x0C", 12},  {"$C", 12},        {"13", 12},
        {"0", 1},       {"-5", 1},     {"+3", 3},     {"12 ", current},  {"", current},
        {"twelve", current}, {"99999999999", current}, {"2147483647", 12}, {"-2147483648", 1},
        {"1.5", current}, {"$FFFFFFFF", current},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RectangleCountFromText(c.text, current), c.count) << '"' << c.text << '"';
    }
}

TEST(RectangleCountTest, AskedWithTheCurrentCount)
{
    struct Case {
        std::optional<std::string> answer; // nothing: cancelled
        std::optional<int32_t> count;
    } cases[] = {
        {std::nullopt, std::nullopt}, {"9", 9}, {"13", 12}, {"-5", 1}, {"", 7}, {"12 ", 7}, {"$C", 12},
    };
    for (const Case& c : cases) {
        TScriptedPrompter prompter;
        // One scripted answer; nullopt stands for a cancel and must give no count.
        prompter.Answers.push_back(c.answer);
        EXPECT_EQ(AskRectangleCount(prompter, 7), c.count) << c.answer.value_or("<cancelled>");
        ASSERT_EQ(prompter.Questions.size(), 1u);
        EXPECT_EQ(prompter.Questions[0].Caption, "Rectangle Count");
        EXPECT_EQ(prompter.Questions[0].Prompt, "Enter rectangle count. (1-12)");
        // The current count 7 is offered as the question's text; an answer that does not read also
        // keeps 7, and no message is ever shown.
        EXPECT_EQ(prompter.Questions[0].Text, "7");
        EXPECT_TRUE(prompter.Messages.empty());
    }
}
