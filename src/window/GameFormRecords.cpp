// The main window's pattern codes and statistics, kept apart from the commands that the
// game has always had.
#include "window/GameForm.h"
#include "dialogs/PatternCodeDialog.h"
#include "dialogs/StatisticsDialog.h"
#include "game/GameBox.h"
#include "game/GamePatternCode.h"
#include "storage/FileNames.h"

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
    // At once, so that a crash later loses no try.
    FStatisticsRecorder.TryEnded(ended.TryNumber, ended.Misses);
    DailyTryEnded(ended);
}

void TGameForm::ShowPatternCode()
{
    TPatternCodeDialog dialog(this);
    const std::optional<std::vector<TRect>> pattern = dialog.Execute(PatternCode(FGameBox->FPattern->FRectangles));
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
    // Other copies of the game may have stored tries since this one last did.
    FStatisticsRecorder.Refresh();
    TStatisticsDialog dialog(this, FStatistics, FPrompter,
                             [this](int32_t count) { FStatisticsRecorder.Reset(count); },
                             FStatisticsRecorder.PlayedBefore());
    AddDailyPage(dialog);
    dialog.Execute(StatisticsCount());
}
