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
// needed, and a line when the pattern on the board does not count. Reset asks first and then
// clears the count shown. Its controls carry the object names CountBox, PlayedValue,
// SolvedValue, CurrentStreakValue, BestStreakValue, StatisticsChart, NoteLabel, ResetButton
// and CloseButton.
class TStatisticsDialog : public QDialog {
public:
    // `prompter` asks before a reset (none: every reset counts as cancelled); `resetCount` then
    // clears the figures of a count where they are kept, and `statistics` shows what came of
    // it. `playedBefore` tells that the pattern on the board does not count.
    TStatisticsDialog(QWidget* parent, const TGameStatistics& statistics, TPrompter* prompter,
                      std::function<void(int32_t count)> resetCount, bool playedBefore);

    // Shows the dialog modally with the figures of `count`.
    void Execute(int32_t count);

    int32_t ShownCount() const;

private:
    void Show(int32_t count);
    void Reset();

    const TGameStatistics& FStatistics;
    TPrompter* FPrompter;
    std::function<void(int32_t)> FReset;
    QComboBox* FCountBox;
    QLabel* FPlayed;
    QLabel* FSolved;
    QLabel* FCurrentStreak;
    QLabel* FBestStreak;
    TStatisticsChart* FChart;
};

// The line shown while the pattern on the board had been counted before.
extern const std::string PlayedBeforeText;

// How a count is named to the player: "1 rectangle", "6 rectangles".
std::string RectanglesText(int32_t count);
