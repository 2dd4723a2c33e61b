// The main window's pattern codes and statistics, kept apart from the commands that the
// game has always had.
#include "window/GameForm.h"

#include <QCloseEvent>

#include "dialogs/PatternCodeDialog.h"
#include "dialogs/StatisticsDialog.h"
#include "game/GameBox.h"
#include "game/GamePatternCode.h"
#include "storage/FileNames.h"
#include "storage/RecordViews.h"

std::string TGameForm::StatisticsFilePath() const
{
    return StatisticsFilePathIn(FSettingsLocation.Folder);
}

void TGameForm::PatternChanged(TObject* /*sender*/, const TPatternChange& change)
{
    if (change.Count == 0) {
        FStatisticsRecorder.PatternCleared();
    } else {
        FStatisticsRecorder.PatternStarted(change.Count, change.Key);
    }
    DailyPatternChanged();
}

void TGameForm::TryEnded(TObject* /*sender*/, const TTryEnd& ended)
{
    // On its way to the file at once, so that a crash later loses no try; the press that ended
    // it waits for no disk.
    FStatisticsRecorder.TryEnded(ended.TryNumber, ended.Misses);
    DailyTryEnded(ended);
}

void TGameForm::closeEvent(QCloseEvent* event)
{
    FStatisticsRecorder.Finish();
    QMainWindow::closeEvent(event);
}

TPatternCodeDialog& TGameForm::PatternCodeDialog()
{
    if (FPatternCodeDialog == nullptr) {
        FPatternCodeDialog = new TPatternCodeDialog(this);
    }
    return *FPatternCodeDialog;
}

void TGameForm::ShowPatternCode()
{
    const std::optional<std::vector<TRect>> pattern =
        PatternCodeDialog().Execute(PatternCode(FGameBox->FPattern->FRectangles));
    if (pattern) {
        FGameBox->StartPattern(*pattern);
    }
}

// The pattern on the board decides, since a code can bring one of another count; without
// one, the count the next game will have.
int32_t TGameForm::StatisticsCount() const
{
    const TGamePattern& pattern = *FGameBox->FPattern;
    return pattern.HasPattern() ? static_cast<int32_t>(pattern.FRectangles.size()) : pattern.FCount;
}

void TGameForm::ShowStatistics()
{
    // Other copies of the game may have stored tries and days since this one last did, and
    // this one's own may still be on their way.
    RefreshRecordViews(StatisticsFilePath(), FStatisticsRecorder, FDailyRecorder);
    if (FStatisticsDialog == nullptr) {
        FStatisticsDialog =
            new TStatisticsDialog(this, FStatistics, [this](int32_t count) { FStatisticsRecorder.Reset(count); });
        AddDailyPage(*FStatisticsDialog);
    }
    ShowDailyPage();
    FStatisticsDialog->Execute(StatisticsCount(), FStatisticsRecorder.PlayedBefore(), FPrompter);
}
