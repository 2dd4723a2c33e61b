#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QDialog>

#include "game/GameStatistics.h"

namespace Ui {
class StatisticsDialog;
}

class TPrompter;

// The figures of one rectangle count, a selector for the others and the chart of the tries
// needed, and a line when the pattern on the board does not count. Reset asks first and then
// clears the count shown. Its controls, from res/statisticsdialog.ui, carry the object names
// CountBox, PlayedValue, SolvedValue, CurrentStreakValue, BestStreakValue, StatisticsChart,
// NoteLabel, ResetButton and CloseButton, the counts on the first tab of Pages.
class TStatisticsDialog : public QDialog {
public:
    // `prompter` asks before a reset (none: every reset counts as cancelled); `resetCount` then
    // clears the figures of a count where they are kept, and `statistics` shows what came of
    // it. `playedBefore` tells that the pattern on the board does not count.
    TStatisticsDialog(QWidget* parent, const TGameStatistics& statistics, TPrompter* prompter,
                      std::function<void(int32_t count)> resetCount, bool playedBefore);
    ~TStatisticsDialog() override;

    // Shows the dialog modally with the figures of `count`.
    void Execute(int32_t count);

    int32_t ShownCount() const;

    // Adds `page` as a tab after the counts' one, which it then belongs to. Reset only ever
    // clears a count, so it is offered on the counts' tab alone.
    void AddPage(QWidget* page, const std::string& title);

private:
    void Show(int32_t count);
    void Reset();

    const TGameStatistics& FStatistics;
    TPrompter* FPrompter;
    std::function<void(int32_t)> FReset;
    std::unique_ptr<Ui::StatisticsDialog> FUi;
};
