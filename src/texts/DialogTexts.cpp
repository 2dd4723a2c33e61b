#include "texts/DialogTexts.h"

#include <QCoreApplication>

namespace {

std::string PatternCode(const char* text)
{
    return QCoreApplication::translate("PatternCodeDialog", text).toStdString();
}

QString Statistics(const char* text)
{
    return QCoreApplication::translate("StatisticsDialog", text);
}

} // namespace

std::string PatternCodeEmptyText()
{
    return PatternCode("Type or paste a pattern code first.");
}

std::string PatternCodeBadCharacterText(char shown)
{
    return QCoreApplication::translate("PatternCodeDialog",
                                       "The code holds \"%1\", which no code has: codes are made of digits and "
                                       "letters, without U.")
        .arg(QString(QLatin1Char(shown)))
        .toStdString();
}

std::string PatternCodeUnshownCharacterText()
{
    return PatternCode("The code holds a character, which no code has: codes are made of digits and letters, "
                       "without U.");
}

std::string PatternCodeBadCountText()
{
    return PatternCode("The code does not start with a rectangle count from 1 to C.");
}

std::string PatternCodeBadLengthText()
{
    return PatternCode("The code has too few or too many characters for its rectangle count.");
}

std::string PatternCodeBadCheckText()
{
    return PatternCode("A character of the code is wrong, or two are swapped.");
}

std::string PatternCodeNoPatternText()
{
    return PatternCode("The code does not stand for any pattern.");
}

std::string PatternCodeEqualAreasText()
{
    return PatternCode("The code stands for two rectangles of the same size, which no pattern has.");
}

std::string StatisticsRectanglesText(int32_t count)
{
    // Two texts rather than one with a plural form: without a translation installed, Qt
    // would show the plural form's source as it stands.
    return (count == 1 ? Statistics("%1 rectangle") : Statistics("%1 rectangles")).arg(count).toStdString();
}

std::string StatisticsSolvedShareText(int64_t solved, int64_t percent)
{
    return Statistics("%1 (%2%)").arg(solved).arg(percent).toStdString();
}

std::string StatisticsPlayedBeforeText()
{
    return Statistics("This pattern was played before; its tries do not count.").toStdString();
}

std::string StatisticsResetQuestionText(int32_t count)
{
    return Statistics("Clearing the statistics of %1.\r\n\r\nSure?")
        .arg(QString::fromStdString(StatisticsRectanglesText(count)))
        .toStdString();
}

std::string StatisticsResetCaptionText()
{
    return Statistics("Statistics").toStdString();
}
