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
//
// Made once and shown again: each showing starts as a new dialog would, whatever the last one
// left behind.
class TStatisticsDialog : public QDialog {
public:
    // `resetCount` clears the figures of a count where they are kept, and `statistics` shows
    // what came of it.
    TStatisticsDialog(QWidget* parent, const TGameStatistics& statistics,
                      std::function<void(int32_t count)> resetCount);
    ~TStatisticsDialog() override;

    // Shows the dialog modally with the figures of `count`; `playedBefore` tells that the
    // pattern on the board does not count. `prompter` asks before a reset (none: every reset
    // counts as cancelled).
    void Execute(int32_t count, bool playedBefore, TPrompter* prompter);

    int32_t ShownCount() const;

    // Adds `page` as a tab after the counts' one, which it then belongs to. Reset only ever
    // clears a count, so it is offered on the counts' tab alone.
    void AddPage(QWidget* page, const std::string& title);

private:
    // What a new dialog would show; whatever was chosen, typed or focused before goes.
    void Prepare(int32_t count, bool playedBefore);
    void Show(int32_t count);
    void Reset();

    const TGameStatistics& FStatistics;
    TPrompter* FPrompter = nullptr;
    std::function<void(int32_t)> FReset;
    std::unique_ptr<Ui::StatisticsDialog> FUi;
};
