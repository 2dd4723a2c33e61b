#pragma once

#include <chrono>

#include <QDate>
#include <QWidget>

#include "storage/DailyRecord.h"

class QCalendarWidget;
class QLabel;
class QPushButton;

// The statistics' page of the pattern of the day: days played and solved at the first try,
// the current and best streak, a month calendar marking each day, and the result line of the
// day picked there with a button that copies it. The page is called DailyPage, and its
// controls carry the object names
// DailyPlayedValue, DailySolvedValue, DailyCurrentStreakValue, DailyBestStreakValue,
// DailyCalendar, DailyResultLine and DailyCopyButton.
class TDailyPage : public QWidget {
public:
    explicit TDailyPage(QWidget* parent = nullptr);

    // Shows `record` as it stands on `today`, with today picked in the calendar.
    void Show(const TDailyRecord& record, std::chrono::year_month_day today);

    // The result line of the picked day; empty when that day has none.
    QString ResultLine() const;

    // The calendar's colours: solved at the first try, played otherwise.
    static const QColor SolvedColor;
    static const QColor PlayedColor;

private:
    void MarkDays();
    void ShowDay(const QDate& date);
    void CopyResult() const;

    TDailyRecord FRecord;
    QLabel* FPlayed;
    QLabel* FSolved;
    QLabel* FCurrentStreak;
    QLabel* FBestStreak;
    QCalendarWidget* FCalendar;
    QLabel* FResult;
    QPushButton* FCopy;
};
