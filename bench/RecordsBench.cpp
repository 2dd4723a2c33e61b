#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

#include "BenchApplication.h"
#include "dialogs/StatisticsChart.h"
#include "game/GameBox.h"
#include "sound/GameSound.h"
#include "window/GameForm.h"

namespace {

using TClock = std::chrono::steady_clock;

double Seconds(TClock::duration span)
{
    return std::chrono::duration<double>(span).count();
}

// A main window on a statistics file of its own, silent, so that a press costs what the
// board and the statistics cost.
std::unique_ptr<TGameForm> SilentForm(const QTemporaryDir& folder)
{
    auto form = std::make_unique<TGameForm>(nullptr, folder.path().toStdString() + "/");
    form->FGameBox->FSound->FEnabled = false;
    return form;
}

// One rectangle over the middle, solved by the press there.
const std::vector<TRect> Single = {{16, 16, 432, 328}};

} // namespace

// The press that finishes a try, as the main thread lives it: the board, the try's end and
// whatever the statistics do before the press returns. Writes still under way are waited for
// outside the timing, so that each press finds the writer idle.
static void BM_FinishingPress(benchmark::State& state)
{
    EnsureApplication();
    QTemporaryDir folder;
    auto form = SilentForm(folder);
    for (auto _ : state) {
        state.PauseTiming();
        form->FGameBox->StartPattern(Single);
        state.ResumeTiming();
        form->FGameBox->PressAt(BoardCenterX, BoardCenterY);
        state.PauseTiming();
        form->FStatisticsRecorder.WaitForWrites();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FinishingPress)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A dialog of the main window from the command to its first paint (the time reported), and
// from there until it has closed again (the counter "close"). Argument 0: each time in a new
// window, as the first opening; 1: again in the same window.
static void DialogOpening(benchmark::State& state, const std::function<void(TGameForm&)>& open)
{
    EnsureApplication();
    QTemporaryDir folder;
    auto form = SilentForm(folder);
    form->show();
    const bool again = state.range(0) == 1;
    double closing = 0;
    const auto once = [&](bool timed) {
        TClock::time_point shown;
        QTimer::singleShot(0, [&shown] {
            QCoreApplication::processEvents(); // its paint
            shown = TClock::now();
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dialog->reject();
            }
        });
        const TClock::time_point start = TClock::now();
        open(*form);
        const TClock::time_point closed = TClock::now();
        if (timed) {
            state.SetIterationTime(Seconds(shown - start));
            closing += Seconds(closed - shown);
        }
    };
    if (again) {
        once(false);
    }
    for (auto _ : state) {
        if (!again) {
            form = SilentForm(folder);
            form->show();
        }
        once(true);
    }
    state.counters["close"] = benchmark::Counter(closing * 1e3 / static_cast<double>(state.iterations()));
}

static void BM_StatisticsDialogOpen(benchmark::State& state)
{
    DialogOpening(state, [](TGameForm& form) { form.ShowStatistics(); });
}
BENCHMARK(BM_StatisticsDialogOpen)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_PatternCodeDialogOpen(benchmark::State& state)
{
    DialogOpening(state, [](TGameForm& form) { form.ShowPatternCode(); });
}
BENCHMARK(BM_PatternCodeDialogOpen)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One paint of the chart, as each exposure of the dialog asks.
static void BM_StatisticsChartPaint(benchmark::State& state)
{
    EnsureApplication();
    TStatisticsChart chart;
    chart.SetColumns({12, 7, 3, 1, 2});
    QImage image(chart.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        chart.render(&image);
    }
}
BENCHMARK(BM_StatisticsChartPaint)->Unit(benchmark::kMicrosecond);
