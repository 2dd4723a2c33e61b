// The main window's pattern codes and statistics, kept apart from the commands that the
// game has always had.
#include "app/GameForm.h"
#include "app/PatternCodeDialog.h"
#include "app/StatisticsDialog.h"
#include "game/CountedPatterns.h"
#include "game/GameBox.h"
#include "game/GamePatternCode.h"

std::string TGameForm::StatisticsFilePath() const
{
    return FSettingsLocation.Folder + "Statistics.ini";
}

void TGameForm::GameChanged(TObject* sender)
{
    UpdateMenuState(sender);
    CountTry();
}

void TGameForm::CountTry()
{
    const TGamePattern& pattern = *FGameBox->FPattern;
    switch (FGameBox->FState) {
    case gsTitle:
        FStatisticsRecorder.PatternCleared();
        break;
    case gsNewGame:
        FStatisticsRecorder.PatternStarted(static_cast<int32_t>(pattern.FRectangles.size()),
                                           PatternKey(pattern.FRectangles));
        break;
    case gsFinished:
        // At once, so that a crash later loses no try.
        FStatisticsRecorder.TryEnded(pattern.FTryCount, pattern.FMissCount);
        break;
    default:
        break;
    }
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
    dialog.Execute(StatisticsCount());
}
