/*
 * Builds the Pattern of the Day texts, each translated in the "DailyPage" context at call time and
 * returned as a UTF-8 std::string. Every source string is marked with QT_TRANSLATE_NOOP in that
 * same context, so lupdate lists it and Daily finds its translation. Values go in through
 * QString::arg.
 */
#include "texts/DailyTexts.h"

#include <QCoreApplication>

namespace {

// Callers wrap the English in QT_TRANSLATE_NOOP with this context, so that lupdate finds it.
QString Daily(const char* text)
{
    return QCoreApplication::translate("DailyPage", text);
}

QString FromUtf8(const std::string& text)
{
    // Qt reads the std::string as UTF-8.
    return QString::fromStdString(text);
}

} // namespace

std::string DailyWindowTitleText(const std::string& title, const std::string& date)
{
    return Daily(QT_TRANSLATE_NOOP("DailyPage", "%1 \u2013 Pattern of the Day %2"))
        .arg(FromUtf8(title), FromUtf8(date))
        .toStdString();
}

std::string DailyPageTitleText()
{
    return Daily(QT_TRANSLATE_NOOP("DailyPage", "Daily")).toStdString();
}

std::string DailyPlayedLabelText()
{
    return Daily(QT_TRANSLATE_NOOP("DailyPage", "Days played:")).toStdString();
}

std::string DailySolvedFirstLabelText()
{
    return Daily(QT_TRANSLATE_NOOP("DailyPage", "Solved at the first try:")).toStdString();
}

std::string DailyCurrentStreakLabelText()
{
    return Daily(QT_TRANSLATE_NOOP("DailyPage", "Current streak:")).toStdString();
}

std::string DailyBestStreakLabelText()
{
    return Daily(QT_TRANSLATE_NOOP("DailyPage", "Best streak:")).toStdString();
}

std::string DailySolvedFirstMarkText()
{
    return Daily(QT_TRANSLATE_NOOP("DailyPage", "Solved at the first try")).toStdString();
}

std::string DailyPlayedMarkText()
{
    return Daily(QT_TRANSLATE_NOOP("DailyPage", "Played")).toStdString();
}

std::string DailyNotPlayedMarkText()
{
    return Daily(QT_TRANSLATE_NOOP("DailyPage", "Not played")).toStdString();
}

std::string DailyCopyResultText()
{
    return Daily(QT_TRANSLATE_NOOP("DailyPage", "&Copy Result")).toStdString();
}

std::string DailyResultLineText(const std::string& date, int32_t count, int32_t tryNumber, int32_t misses)
{
    // Separate texts for one miss and several rather than a plural form: without a
    // translation installed, Qt would show the plural form's source as it stands.
    QString line;
    // Zero or negative misses report the solving try; any misses replace the try number with the
    // miss count.
    if (misses <= 0) {
        line = Daily(QT_TRANSLATE_NOOP("DailyPage", "Quillory %1 \u00B7 %2 rectangles \u00B7 solved at try %3"))
                   .arg(FromUtf8(date))
                   .arg(count)
                   .arg(tryNumber);
    } else if (misses == 1) {
        // One miss has its own text with the number written in, so only the date and count are
        // filled.
        line = Daily(QT_TRANSLATE_NOOP("DailyPage", "Quillory %1 \u00B7 %2 rectangles \u00B7 1 miss"))
                   .arg(FromUtf8(date))
                   .arg(count);
    } else {
        // Date D, count 7 and misses 2 give "Quillory D · 7 rectangles · 2 misses".
        line = Daily(QT_TRANSLATE_NOOP("DailyPage", "Quillory %1 \u00B7 %2 rectangles \u00B7 %3 misses"))
                   .arg(FromUtf8(date))
                   .arg(count)
                   .arg(misses);
    }
    return line.toStdString();
}

std::string DailyNotPlayedText(const std::string& date)
{
    // The date fills %1, so a translation can move it within the line.
    return Daily(QT_TRANSLATE_NOOP("DailyPage", "%1: not played")).arg(FromUtf8(date)).toStdString();
}
