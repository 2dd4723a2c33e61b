// The main window's pattern of the day: the command that plays it, the title that says it is
// on the board, and its page among the statistics.
#include "dialogs/DailyPage.h"
#include "dialogs/StatisticsDialog.h"
#include "game/DailyPattern.h"
#include "game/GameBox.h"
#include "storage/DailyDate.h"
#include "texts/AppTexts.h"
#include "texts/DailyTexts.h"
#include "window/GameForm.h"

// The date is taken once, here: a try that ends after midnight still belongs to this day.
void TGameForm::PlayDailyPattern()
{
    const std::chrono::year_month_day today = FToday();
    FDailyRecorder.DayAnnounced(today);
    FGameBox->StartPattern(DailyPattern(today));
}

void TGameForm::DailyPatternChanged()
{
    FDailyRecorder.PatternChanged();
    const std::optional<std::chrono::year_month_day> day = FDailyRecorder.DayOnBoard();
    const std::string title = day ? DailyWindowTitleText(TitleText(), DailyDateText(*day)) : TitleText();
    setWindowTitle(QString::fromStdString(title));
}

void TGameForm::DailyTryEnded(const TTryEnd& ended)
{
    FDailyRecorder.TryEnded(ended.TryNumber, ended.Misses);
}

void TGameForm::AddDailyPage(TStatisticsDialog& dialog)
{
    FDailyPage = new TDailyPage;
    dialog.AddPage(FDailyPage, DailyPageTitleText());
}

// ShowStatistics has brought the record up to date with the file, with the statistics.
void TGameForm::ShowDailyPage()
{
    FDailyPage->Show(FDaily, FToday());
}
