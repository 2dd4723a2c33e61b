/*
 * Pins the application's fixed texts to exact strings: the rules-and-tips block, the about text's
 * first line for the system built on, followed by a single-line rights notice, and the window
 * title.
 */
#include <gtest/gtest.h>

#include "texts/AppTexts.h"

TEST(AppTextsTest, TipsAreSevenLinesWithoutATrailingBreak)
{
    EXPECT_EQ(TipsText(),
              "[Rules]\r\n"
              "Click all rectangles from the largest one to the smallest one.\r\n"
              "Click the area that is not shared with others.\r\n"
              "\r\n"
              "[Tips]\r\n"
              "To start the game, press Space key or Enter key.\r\n"
              "To select a rectangle, have mouse button up there.");
}

TEST(AppTextsTest, AboutNamesThisBuildsSystem)
{
#if defined(__linux__)
    const std::string head = "Quillory for Linux Version 1.0.0\r\n\r\n";
#elif defined(_WIN64)
    const std::string head = "Quillory for Windows (64-bit) Version 1.0.0\r\n\r\n";
#elif defined(_WIN32)
    const std::string head = "Quillory for Win32 Version 1.0.0\r\n\r\n";
#elif defined(__APPLE__)
    const std::string head = "Quillory for macOS Version 1.0.0\r\n\r\n";
#else
    // On a system no branch names, the head is cut from the text itself, through its first blank
    // line, so only the one-line notice after it is checked.
    const std::string head = AboutText().substr(0, AboutText().find("\r\n\r\n") + 4);
#endif
    // An assertion, not an expectation: if the head differs, cutting the notice at head.size()
    // would check the wrong part.
    ASSERT_EQ(AboutText().substr(0, head.size()), head);
    const std::string notice = AboutText().substr(head.size());
    EXPECT_FALSE(notice.empty());
    EXPECT_EQ(notice.find_first_of("\r\n"), std::string::npos) << "the rights notice is one line";
}

TEST(AppTextsTest, Title)
{
    EXPECT_EQ(TitleText(), "Quillory");
}
