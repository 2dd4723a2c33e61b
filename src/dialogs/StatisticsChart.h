#pragma once

#include <array>
#include <cstdint>

#include <QFont>
#include <QWidget>

#include "game/GameStatistics.h"

// Bars of the patterns first solved without a miss at try 1, 2, 3, 4 and 5 or later, in the
// board's colours: lime bars framed in green on the field, figures in yellow, tries in white.
class TStatisticsChart : public QWidget {
public:
    using TColumns = std::array<int32_t, TCountStatistics::TryColumns>;

    explicit TStatisticsChart(QWidget* parent = nullptr);

    void SetColumns(const TColumns& columns);
    const TColumns& Columns() const { return FColumns; }

    // Where the bar of `column` (0 for try 1) stands; empty when its figure is 0. The
    // tallest bar fills the bar area, the others are in proportion and at least 2 pixels.
    QRect BarRect(int32_t column) const;
    // The space a column's bar may take, from the baseline to the top of the bar area.
    QRect ColumnRect(int32_t column) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColumns FColumns{};
    // The figures' and tries' font, made once: paints come at every exposure.
    QFont FFont;
};
