#include "texts/DialogTexts.h"

#include <QCoreApplication>

namespace {

// Callers wrap the English in QT_TRANSLATE_NOOP with this context, so that lupdate finds it.
std::string PatternCode(const char* text)
{
    return QCoreApplication::translate("PatternCodeDialog", text).toStdString();
}

// Callers wrap the English in QT_TRANSLATE_NOOP with this context, so that lupdate finds it.
QString Statistics(const char* text)
{
    return QCoreApplication::translate("StatisticsDialog", text);
}

} // namespace

std::string PatternCodeEmptyText()
{
    return PatternCode(QT_TRANSLATE_NOOP("PatternCodeDialog", "Type or paste a pattern code first."));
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
    return PatternCode(
        QT_TRANSLATE_NOOP("PatternCodeDialog",
                          "The code holds a character, which no code has: codes are made of digits and letters, "
                          "without U."));
}

std::string PatternCodeBadCountText()
{
    return PatternCode(
        QT_TRANSLATE_NOOP("PatternCodeDialog", "The code does not start with a rectangle count from 1 to C."));
}

std::string PatternCodeBadLengthText()
{
    return PatternCode(
        QT_TRANSLATE_NOOP("PatternCodeDialog", "The code has too few or too many characters for its rectangle count."));
}

std::string PatternCodeBadCheckText()
{
    return PatternCode(QT_TRANSLATE_NOOP("PatternCodeDialog", "A character of the code is wrong, or two are swapped."));
}

std::string PatternCodeNoPatternText()
{
    return PatternCode(QT_TRANSLATE_NOOP("PatternCodeDialog", "The code does not stand for any pattern."));
}

std::string PatternCodeEqualAreasText()
{
    return PatternCode(QT_TRANSLATE_NOOP("PatternCodeDialog",
                                         "The code stands for two rectangles of the same size, which no pattern has."));
}

std::string StatisticsRectanglesText(int32_t count)
{
    // Two texts rather than one with a plural form: without a translation installed, Qt
    // would show the plural form's source as it stands.
    return (count == 1 ? Statistics(QT_TRANSLATE_NOOP("StatisticsDialog", "%1 rectangle"))
                       : Statistics(QT_TRANSLATE_NOOP("StatisticsDialog", "%1 rectangles")))
        .arg(count)
        .toStdString();
}

std::string StatisticsSolvedShareText(int64_t solved, int64_t percent)
{
    return Statistics(QT_TRANSLATE_NOOP("StatisticsDialog", "%1 (%2%)")).arg(solved).arg(percent).toStdString();
}

std::string StatisticsNumberText(int64_t value)
{
    //: A figure alone. Translations write %L1 so that the figure follows the locale (1.234).
    return Statistics(QT_TRANSLATE_NOOP("StatisticsDialog", "%1")).arg(value).toStdString();
}

std::string StatisticsPlayedBeforeText()
{
    return Statistics(QT_TRANSLATE_NOOP("StatisticsDialog", "This pattern was played before; its tries do not count."))
        .toStdString();
}

std::string StatisticsResetQuestionText(int32_t count)
{
    return Statistics(QT_TRANSLATE_NOOP("StatisticsDialog", "Clearing the statistics of %1.\r\n\r\nSure?"))
        .arg(QString::fromStdString(StatisticsRectanglesText(count)))
        .toStdString();
}

std::string StatisticsResetCaptionText()
{
    return Statistics(QT_TRANSLATE_NOOP("StatisticsDialog", "Statistics")).toStdString();
}
