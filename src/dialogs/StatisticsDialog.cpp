#include "dialogs/StatisticsDialog.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

#include "dialogs/Prompter.h"
#include "dialogs/StatisticsChart.h"
#include "storage/RectangleCount.h"
#include "texts/DialogTexts.h"
#include "ui_statisticsdialog.h"

namespace {

QString Number(int64_t value)
{
    return QString::fromStdString(StatisticsNumberText(value));
}

QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// Solved patterns with their share of the played ones; a damaged file may claim more solved
// than played, and the share then stays at 100.
QString SolvedText(const TCountStatistics& figures)
{
    const int64_t solved =
        std::accumulate(figures.SolvedAtTry.begin(), figures.SolvedAtTry.end(), int64_t{0});
    if (figures.Played <= 0) {
        return Number(solved);
    }
    const int64_t percent = std::min<int64_t>(100, solved * 100 / figures.Played);
    return FromUtf8(StatisticsSolvedShareText(solved, percent));
}

} // namespace

TStatisticsDialog::TStatisticsDialog(QWidget* parent, const TGameStatistics& statistics,
                                     std::function<void(int32_t count)> resetCount)
    : QDialog(parent), FStatistics(statistics), FReset(std::move(resetCount)),
      FUi(std::make_unique<Ui::StatisticsDialog>())
{
    FUi->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    for (int32_t count = 1; count <= TGamePattern::MaxCount; ++count) {
        FUi->CountBox->addItem(FromUtf8(StatisticsRectanglesText(count)), count);
    }
    FUi->NoteLabel->setText(FromUtf8(StatisticsPlayedBeforeText()));

    connect(FUi->CountBox, &QComboBox::currentIndexChanged, this, [this] { Show(ShownCount()); });
    connect(FUi->ResetButton, &QPushButton::clicked, this, [this] { Reset(); });
    connect(FUi->Pages, &QTabWidget::currentChanged, this,
            [this](int index) { FUi->ResetButton->setEnabled(index == 0); });
    // The tabs come first in the dialog; the count box keeps the focus it has always had.
    FUi->CountBox->setFocus();
}

void TStatisticsDialog::AddPage(QWidget* page, const std::string& title)
{
    FUi->Pages->addTab(page, FromUtf8(title));
}

TStatisticsDialog::~TStatisticsDialog() = default;

void TStatisticsDialog::Execute(int32_t count, bool playedBefore, TPrompter* prompter)
{
    FPrompter = prompter;
    Prepare(count, playedBefore);
    exec();
    FPrompter = nullptr;
}

void TStatisticsDialog::Prepare(int32_t count, bool playedBefore)
{
    const int index = FUi->CountBox->findData(count);
    FUi->CountBox->setCurrentIndex(index >= 0 ? index : FUi->CountBox->findData(DefaultRectangleCount));
    Show(ShownCount());
    FUi->NoteLabel->setVisible(playedBefore);
    FUi->Pages->setCurrentIndex(0);
    // The tabs come first in the dialog; the count box keeps the focus it has always had.
    FUi->CountBox->setFocus();
    // A hidden tab widget defers its own layout and leaves the dialog's to the size hint it
    // had, so a kept dialog would open at the size of its last showing, the note's line
    // included or not.
    FUi->Pages->updateGeometry();
}

int32_t TStatisticsDialog::ShownCount() const
{
    return FUi->CountBox->currentData().toInt();
}

void TStatisticsDialog::Show(int32_t count)
{
    const TCountStatistics& figures = FStatistics.For(count);
    FUi->PlayedValue->setText(Number(figures.Played));
    FUi->SolvedValue->setText(SolvedText(figures));
    FUi->CurrentStreakValue->setText(Number(figures.CurrentStreak));
    FUi->BestStreakValue->setText(Number(figures.BestStreak));
    FUi->StatisticsChart->SetColumns(figures.SolvedAtTry);
}

void TStatisticsDialog::Reset()
{
    const int32_t count = ShownCount();
    if (FPrompter == nullptr ||
        FPrompter->MessageBox(StatisticsResetQuestionText(count), StatisticsResetCaptionText(),
                              TMessageButtons::mbOkCancel, TMessageIcon::miQuestion) != mrOk) {
        return;
    }
    // A reset that could not reach the file leaves the figures standing, and shows them so.
    if (FReset) {
        FReset(count);
    }
    Show(count);
}
