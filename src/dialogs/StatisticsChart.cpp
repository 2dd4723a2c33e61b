/*
 * Draws the tries chart as a fixed-size widget. ColumnRect splits the width into equal columns
 * with gaps, and BarRect scales each figure against the tallest. For each column, paintEvent draws
 * the bar, the figure above it and the try label below the baseline. SetColumns stores new figures
 * and schedules a repaint.
 */
#include "dialogs/StatisticsChart.h"

#include <algorithm>

#include <QPainter>

#include "game/GameColors.h"
#include "texts/DialogTexts.h"

namespace {

constexpr int ChartWidth = 300;
constexpr int ChartHeight = 160;
constexpr int Margin = 12;
constexpr int FigureHeight = 20; // above the bars
constexpr int LabelHeight = 20;  // below the baseline
constexpr int Gap = 12;          // between bars

QColor Colour(TColor colour)
{
    return QColor::fromRgb(ToQRgb(colour));
}

// One label for each column, indexed by column number; the last one stands for five tries or more.
const char* const TryLabels[TCountStatistics::TryColumns] = {"1", "2", "3", "4", "5+"};

} // namespace

TStatisticsChart::TStatisticsChart(QWidget* parent) : QWidget(parent), FFont(QStringLiteral("Arial"))
{
    FFont.setPixelSize(14);
    FFont.setBold(true);
    setFixedSize(ChartWidth, ChartHeight);
    // paintEvent fills the whole widget first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TStatisticsChart::SetColumns(const TColumns& columns)
{
    FColumns = columns;
    update();
}

QRect TStatisticsChart::ColumnRect(int32_t column) const
{
    const int count = TCountStatistics::TryColumns;
    // With five columns, (300 - 24 - 48) / 5 = 45 pixels each, starting at x = 12, 69, 126, 183
    // and 240, from y 32 down to 140.
    const int width = (ChartWidth - 2 * Margin - (count - 1) * Gap) / count;
    const int top = Margin + FigureHeight;
    const int bottom = ChartHeight - LabelHeight;
    return {Margin + column * (width + Gap), top, width, bottom - top};
}

QRect TStatisticsChart::BarRect(int32_t column) const
{
    const int32_t figure = FColumns[static_cast<size_t>(column)];
    const int32_t tallest = *std::max_element(FColumns.begin(), FColumns.end());
    // A figure of zero or less, or no figure above zero at all, gives an empty rect, and no bar is
    // drawn.
    if (figure <= 0 || tallest <= 0) {
        return {};
    }
    const QRect space = ColumnRect(column);
    // In 64 bits: figures read from a file may be as large as 32 bits allow.
    const auto height = static_cast<int>(int64_t{space.height()} * figure / tallest);
    // Example: area height 108, figure 1 and tallest 1000 give 0, which is raised to 2 so the bar
    // still shows.
    const int shown = std::max(height, 2);
    return {space.left(), space.bottom() + 1 - shown, space.width(), shown};
}

void TStatisticsChart::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Colour(clFieldGreen));
    painter.setFont(FFont);
    for (int32_t column = 0; column < TCountStatistics::TryColumns; ++column) {
        const QRect space = ColumnRect(column);
        const QRect bar = BarRect(column);
        if (!bar.isEmpty()) {
            painter.fillRect(bar, Colour(clLime));
            painter.setPen(Colour(clGreen));
            // Shrunk by one because drawRect with a one-pixel pen covers one pixel more than the
            // rect on the right and bottom.
            painter.drawRect(bar.adjusted(0, 0, -1, -1));
        }
        // Without a bar, the figure sits just above the baseline, so a 0 still shows.
        const int top = bar.isEmpty() ? space.bottom() + 1 : bar.top();
        painter.setPen(Colour(clYellow));
        const QString figure = QString::fromStdString(StatisticsNumberText(FColumns[static_cast<size_t>(column)]));
        painter.drawText(QRect(space.left(), top - FigureHeight, space.width(), FigureHeight),
                         Qt::AlignHCenter | Qt::AlignBottom, figure);
        painter.setPen(Colour(clWhite));
        painter.drawText(QRect(space.left(), space.bottom() + 1, space.width(), LabelHeight), Qt::AlignCenter,
                         QString::fromLatin1(TryLabels[column]));
    }
}
