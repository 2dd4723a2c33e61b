#include "dialogs/StatisticsDialog.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Convert.h"
#include "dialogs/Prompter.h"
#include "dialogs/StatisticsChart.h"
#include "storage/RectangleCount.h"

namespace {

QLabel* Value(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QString Number(int32_t value)
{
    return QString::number(value);
}

// Solved patterns with their share of the played ones; a damaged file may claim more solved
// than played, and the share then stays at 100.
QString SolvedText(const TCountStatistics& figures)
{
    const int64_t solved =
        std::accumulate(figures.SolvedAtTry.begin(), figures.SolvedAtTry.end(), int64_t{0});
    if (figures.Played <= 0) {
        return QString::number(solved);
    }
    const int64_t percent = std::min<int64_t>(100, solved * 100 / figures.Played);
    return QStringLiteral("%1 (%2%)").arg(solved).arg(percent);
}

} // namespace

const std::string PlayedBeforeText = "This pattern was played before; its tries do not count.";

std::string RectanglesText(int32_t count)
{
    return IntToStr(count) + (count == 1 ? " rectangle" : " rectangles");
}

TStatisticsDialog::TStatisticsDialog(QWidget* parent, const TGameStatistics& statistics, TPrompter* prompter,
                                     std::function<void(int32_t count)> resetCount, bool playedBefore)
    : QDialog(parent), FStatistics(statistics), FPrompter(prompter), FReset(std::move(resetCount)),
      FCountBox(new QComboBox(this)), FPlayed(Value("PlayedValue", this)), FSolved(Value("SolvedValue", this)),
      FCurrentStreak(Value("CurrentStreakValue", this)), FBestStreak(Value("BestStreakValue", this)),
      FChart(new TStatisticsChart(this))
{
    setWindowTitle(QStringLiteral("Statistics"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    FCountBox->setObjectName(QStringLiteral("CountBox"));
    for (int32_t count = 1; count <= TGamePattern::MaxCount; ++count) {
        FCountBox->addItem(QString::fromStdString(RectanglesText(count)), count);
    }

    auto* figures = new QFormLayout;
    figures->addRow(QStringLiteral("&Patterns of:"), FCountBox);
    figures->addRow(QStringLiteral("Played:"), FPlayed);
    figures->addRow(QStringLiteral("Solved without a miss:"), FSolved);
    figures->addRow(QStringLiteral("Current streak:"), FCurrentStreak);
    figures->addRow(QStringLiteral("Best streak:"), FBestStreak);

    auto* reset = new QPushButton(QStringLiteral("&Reset..."), this);
    reset->setObjectName(QStringLiteral("ResetButton"));
    reset->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* note = new QLabel(QString::fromStdString(PlayedBeforeText), this);
    note->setObjectName(QStringLiteral("NoteLabel"));
    note->setVisible(playedBefore);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(figures);
    layout->addWidget(new QLabel(QStringLiteral("First solved without a miss at try:"), this));
    layout->addWidget(FChart);
    layout->addWidget(note);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(FCountBox, &QComboBox::currentIndexChanged, this, [this] { Show(ShownCount()); });
    connect(reset, &QPushButton::clicked, this, [this] { Reset(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void TStatisticsDialog::Execute(int32_t count)
{
    const int index = FCountBox->findData(count);
    FCountBox->setCurrentIndex(index >= 0 ? index : FCountBox->findData(DefaultRectangleCount));
    Show(ShownCount());
    exec();
}

int32_t TStatisticsDialog::ShownCount() const
{
    return FCountBox->currentData().toInt();
}

void TStatisticsDialog::Show(int32_t count)
{
    const TCountStatistics& figures = FStatistics.For(count);
    FPlayed->setText(Number(figures.Played));
    FSolved->setText(SolvedText(figures));
    FCurrentStreak->setText(Number(figures.CurrentStreak));
    FBestStreak->setText(Number(figures.BestStreak));
    FChart->SetColumns(figures.SolvedAtTry);
}

void TStatisticsDialog::Reset()
{
    const int32_t count = ShownCount();
    const std::string question = "Clearing the statistics of " + RectanglesText(count) + ".\r\n\r\nSure?";
    if (FPrompter == nullptr ||
        FPrompter->MessageBox(question, "Statistics", TMessageButtons::mbOkCancel, TMessageIcon::miQuestion) != mrOk) {
        return;
    }
    // A reset that could not reach the file leaves the figures standing, and shows them so.
    if (FReset) {
        FReset(count);
    }
    Show(count);
}
