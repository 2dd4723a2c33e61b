#pragma once

#include <functional>
#include <string>

#include <QDialog>

#include "game/GameStatistics.h"

class QComboBox;
class QLabel;
class TPrompter;
class TStatisticsChart;

// The figures of one rectangle count, a selector for the others and the chart of the tries
// needed. Reset asks first and then clears the count shown. Its controls carry the object
// names CountBox, PlayedValue, SolvedValue, CurrentStreakValue, BestStreakValue,
// StatisticsChart, ResetButton and CloseButton.
class TStatisticsDialog : public QDialog {
public:
    // `prompter` asks before a reset (none: every reset counts as cancelled); `changed` runs
    // after the figures were cleared, to store them.
    TStatisticsDialog(QWidget* parent, TGameStatistics& statistics, TPrompter* prompter,
                      std::function<void()> changed);

    // Shows the dialog modally with the figures of `count`.
    void Execute(int32_t count);

    int32_t ShownCount() const;

private:
    void Show(int32_t count);
    void Reset();

    TGameStatistics& FStatistics;
    TPrompter* FPrompter;
    std::function<void()> FChanged;
    QComboBox* FCountBox;
    QLabel* FPlayed;
    QLabel* FSolved;
    QLabel* FCurrentStreak;
    QLabel* FBestStreak;
    TStatisticsChart* FChart;
};

// How a count is named to the player: "1 rectangle", "6 rectangles".
std::string RectanglesText(int32_t count);
