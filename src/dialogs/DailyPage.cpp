/*
 * Shows a TDailyRecord: four figures, a calendar with each recorded day coloured by its outcome,
 * and a result line for the selected day with a copy button. Show copies the record into FRecord
 * and refreshes everything for the given today. A change of calendar selection calls ShowDay.
 * ShowDay and CopyResult both rebuild the line from FRecord and the calendar's selected date
 * through ResultLine.
 */
#include "dialogs/DailyPage.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QFormLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include "game/DailyPattern.h"
#include "storage/DailyDate.h"
#include "texts/DailyTexts.h"
#include "texts/DialogTexts.h"

// Both are fixed light backgrounds, so MarkDays pairs them with black text whatever the theme.
const QColor TDailyPage::SolvedColor(0x8C, 0xD4, 0x7E);
const QColor TDailyPage::PlayedColor(0xF2, 0xCE, 0x72);

namespace {

QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// Each label is parented to the page at once, so it is owned before any layout takes it.
QLabel* Value(QWidget& page, const char* name)
{
    auto* label = new QLabel(&page);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// A square of a mark's colour and its meaning, for the legend under the calendar.
void AddMark(QHBoxLayout& legend, const QColor& color, const std::string& text)
{
    // The swatch and its label have no parent yet; they take the page as parent once the legend
    // reaches the page's layout.
    auto* swatch = new QFrame;
    swatch->setFrameShape(QFrame::Box);
    swatch->setFixedSize(14, 14);
    swatch->setAutoFillBackground(true);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, color);
    swatch->setPalette(palette);
    legend.addWidget(swatch);
    legend.addWidget(new QLabel(FromUtf8(text)));
    legend.addSpacing(8);
}

// The standard library's calendar and Qt's meet here only; this library lacks Qt's own
// conversions between them.
QDate ToQDate(std::chrono::year_month_day date)
{
    // Example: 2024-03-05 gives QDate(2024, 3, 5). Month and day go through unsigned because
    // chrono's month and day convert only to that.
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

std::chrono::year_month_day FromQDate(const QDate& date)
{
    return {std::chrono::year(date.year()), std::chrono::month(static_cast<unsigned>(date.month())),
            std::chrono::day(static_cast<unsigned>(date.day()))};
}

QString Number(int64_t value)
{
    return FromUtf8(StatisticsNumberText(value));
}

} // namespace

TDailyPage::TDailyPage(QWidget* parent)
    : QWidget(parent), FPlayed(Value(*this, "DailyPlayedValue")), FSolved(Value(*this, "DailySolvedValue")),
      FCurrentStreak(Value(*this, "DailyCurrentStreakValue")), FBestStreak(Value(*this, "DailyBestStreakValue")),
      FCalendar(new QCalendarWidget(this)), FResult(Value(*this, "DailyResultLine")), FCopy(new QPushButton(this))
{
    setObjectName(QStringLiteral("DailyPage"));
    auto* figures = new QFormLayout;
    figures->addRow(FromUtf8(DailyPlayedLabelText()), FPlayed);
    figures->addRow(FromUtf8(DailySolvedFirstLabelText()), FSolved);
    figures->addRow(FromUtf8(DailyCurrentStreakLabelText()), FCurrentStreak);
    figures->addRow(FromUtf8(DailyBestStreakLabelText()), FBestStreak);

    FCalendar->setObjectName(QStringLiteral("DailyCalendar"));
    FCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    FCalendar->setFirstDayOfWeek(Qt::Monday);
    auto* legend = new QHBoxLayout;
    AddMark(*legend, SolvedColor, DailySolvedFirstMarkText());
    AddMark(*legend, PlayedColor, DailyPlayedMarkText());
    // This swatch uses the calendar's own base colour, the colour an unmarked day keeps.
    AddMark(*legend, FCalendar->palette().color(QPalette::Base), DailyNotPlayedMarkText());
    legend->addStretch();

    // Selectable, so that a player who would rather copy part of it can.
    FResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FCopy->setObjectName(QStringLiteral("DailyCopyButton"));
    FCopy->setText(FromUtf8(DailyCopyResultText()));
    FCopy->setAutoDefault(false);
    auto* result = new QHBoxLayout;
    result->addWidget(FResult, 1);
    result->addWidget(FCopy);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(figures);
    layout->addWidget(FCalendar);
    layout->addLayout(legend);
    layout->addLayout(result);

    // setSelectedDate in Show also emits this signal when the date changes, so the result line
    // follows.
    connect(FCalendar, &QCalendarWidget::selectionChanged, this, [this] { ShowDay(FCalendar->selectedDate()); });
    connect(FCopy, &QPushButton::clicked, this, [this] { CopyResult(); });
}

void TDailyPage::Show(const TDailyRecord& record, std::chrono::year_month_day today)
{
    // The record is kept because MarkDays, ResultLine and later selections read it after Show
    // returns.
    FRecord = record;
    FPlayed->setText(Number(record.Played()));
    FSolved->setText(Number(record.SolvedFirst()));
    FCurrentStreak->setText(Number(record.CurrentStreak(today)));
    FBestStreak->setText(Number(record.BestStreak()));
    // No day after today has a pattern yet.
    FCalendar->setMaximumDate(ToQDate(today));
    MarkDays();
    FCalendar->setSelectedDate(ToQDate(today));
    const QDate shown = ToQDate(today);
    // Turns the calendar to today's month even when the selection did not move it.
    FCalendar->setCurrentPage(shown.year(), shown.month());
    // Called directly because the signal does not fire when the selected date was already today,
    // as on a second Show the same day.
    ShowDay(shown);
}

void TDailyPage::MarkDays()
{
    // A null QDate clears every format, so days of an earlier record lose their marks before this
    // record's are set.
    FCalendar->setDateTextFormat(QDate(), QTextCharFormat());
    // Days solved at the first try get SolvedColor and bold type; every other recorded day gets
    // PlayedColor.
    for (const auto& [day, result] : FRecord.Days()) {
        QTextCharFormat format;
        format.setBackground(result.SolvedFirst() ? SolvedColor : PlayedColor);
        format.setForeground(Qt::black);
        if (result.SolvedFirst()) {
            format.setFontWeight(QFont::Bold);
        }
        FCalendar->setDateTextFormat(ToQDate(std::chrono::year_month_day(day)), format);
    }
}

QString TDailyPage::ResultLine() const
{
    const std::chrono::year_month_day date = FromQDate(FCalendar->selectedDate());
    // Null for a day without a result, which makes the line empty and so disables copying.
    const TDailyResult* result = FRecord.Find(date);
    if (result == nullptr) {
        return {};
    }
    return FromUtf8(DailyResultLineText(DailyDateText(date), DailyCount(date), result->TryNumber, result->Misses));
}

void TDailyPage::ShowDay(const QDate& date)
{
    const QString line = ResultLine();
    // The button is enabled only when the selected day has a result line to copy.
    FCopy->setEnabled(!line.isEmpty());
    // ResultLine reads the calendar's selection rather than date; both callers pass that same day.
    FResult->setText(!line.isEmpty() ? line : FromUtf8(DailyNotPlayedText(DailyDateText(FromQDate(date)))));
}

void TDailyPage::CopyResult() const
{
    const QString line = ResultLine();
    // An unplayed day copies nothing, which the disabled button already ensures for clicks.
    if (!line.isEmpty()) {
        QGuiApplication::clipboard()->setText(line);
    }
}
