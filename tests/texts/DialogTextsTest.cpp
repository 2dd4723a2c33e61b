#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QCoreApplication>
#include <QTranslator>

#include "texts/DialogTexts.h"

namespace {

// The English the dialogs showed while they built these texts themselves: the window tests
// compare against the functions, so only this table holds them to their words.
TEST(DialogTextsTest, EnglishTextsAreUnchanged)
{
    struct TCase {
        std::function<std::string()> text;
        std::string english;
    };
    const std::string notInCodes = ", which no code has: codes are made of digits and letters, without U.";
    const TCase cases[] = {
        {PatternCodeEmptyText, "Type or paste a pattern code first."},
        {[] { return PatternCodeBadCharacterText('U'); }, "The code holds \"U\"" + notInCodes},
        // Characters that mean something to QString::arg must still come out as themselves.
        {[] { return PatternCodeBadCharacterText('%'); }, "The code holds \"%\"" + notInCodes},
        {[] { return PatternCodeBadCharacterText('1'); }, "The code holds \"1\"" + notInCodes},
        {PatternCodeUnshownCharacterText, "The code holds a character" + notInCodes},
        {PatternCodeBadCountText, "The code does not start with a rectangle count from 1 to C."},
        {PatternCodeBadLengthText, "The code has too few or too many characters for its rectangle count."},
        {PatternCodeBadCheckText, "A character of the code is wrong, or two are swapped."},
        {PatternCodeNoPatternText, "The code does not stand for any pattern."},
        {PatternCodeEqualAreasText, "The code stands for two rectangles of the same size, which no pattern has."},
        {[] { return StatisticsRectanglesText(1); }, "1 rectangle"},
        {[] { return StatisticsRectanglesText(2); }, "2 rectangles"},
        {[] { return StatisticsRectanglesText(20); }, "20 rectangles"},
        {[] { return StatisticsSolvedShareText(11, 91); }, "11 (91%)"},
        {[] { return StatisticsSolvedShareText(0, 0); }, "0 (0%)"},
        // Five columns of a damaged file's largest figures add up beyond 32 bits.
        {[] { return StatisticsSolvedShareText(10737418235, 100); }, "10737418235 (100%)"},
        {StatisticsPlayedBeforeText, "This pattern was played before; its tries do not count."},
        {[] { return StatisticsResetQuestionText(1); }, "Clearing the statistics of 1 rectangle.\r\n\r\nSure?"},
        {[] { return StatisticsResetQuestionText(6); }, "Clearing the statistics of 6 rectangles.\r\n\r\nSure?"},
        {StatisticsResetCaptionText, "Statistics"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(c.text(), c.english);
    }
}

// Answers every text of one context with a marked copy, as a translation would.
class TMarkingTranslator : public QTranslator {
public:
    explicit TMarkingTranslator(const char* context) : FContext(context) {}

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        if (FContext != context) {
            return {};
        }
        return QStringLiteral("<") + QString::fromUtf8(sourceText) + QStringLiteral(">");
    }

private:
    std::string FContext;
};

// A translation installed after start must reach the texts, so none may be kept from before;
// each dialog's texts go by that dialog's name, the one its .ui file gives.
TEST(DialogTextsTest, TextsFollowATranslationInstalledLater)
{
    struct TCase {
        const char* context;
        std::function<std::string()> text;
        std::string translated;
    };
    const TCase cases[] = {
        {"PatternCodeDialog", PatternCodeEmptyText, "<Type or paste a pattern code first.>"},
        {"PatternCodeDialog", [] { return PatternCodeBadCharacterText('#'); },
         "<The code holds \"#\", which no code has: codes are made of digits and letters, without U.>"},
        {"StatisticsDialog", StatisticsPlayedBeforeText, "<This pattern was played before; its tries do not count.>"},
        // The count inside the question is translated as well.
        {"StatisticsDialog", [] { return StatisticsResetQuestionText(6); },
         "<Clearing the statistics of <6 rectangles>.\r\n\r\nSure?>"},
        {"StatisticsDialog", StatisticsResetCaptionText, "<Statistics>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.context);
        const std::string english = c.text();
        TMarkingTranslator translator(c.context);
        ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
        EXPECT_EQ(c.text(), c.translated);
        QCoreApplication::removeTranslator(&translator);
        EXPECT_EQ(c.text(), english);
    }
}

} // namespace
