#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "BenchApplication.h"
#include "base/Random.h"
#include "game/GameBox.h"
#include "game/SpriteSheet.h"
#include "support/OwnSpot.h"

namespace {

using TClock = std::chrono::steady_clock;

const TImageList& Sheet()
{
    static const TImageList sheet = LoadSpriteSheet();
    return sheet;
}

// Counts the paint events the box really receives from the platform.
class TPaintCounter : public QObject {
public:
    int FPaints = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++FPaints;
        }
        return false;
    }
};

// Serves the event loop, and with it the frame timer, until done says so.
void ServeUntil(const std::function<bool()>& done)
{
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void ServeFor(std::chrono::milliseconds span)
{
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
}

// Comes first among the bases, so that the application exists before any widget.
struct TWithApplication {
    TWithApplication() { EnsureApplication(); }
};

// A play field on screen in a game of twelve, as the main window would hold it.
class TBenchBox : private TWithApplication {
public:
    TBenchBox()
    {
        RandomSeed(21);
        FBox.FScreen->FImages = &Sheet();
        FBox.FPattern->FCount = 12;
        FBox.installEventFilter(&FCounter);
        FBox.show();
        ServeUntil([this] { return FBox.windowHandle() != nullptr && FBox.windowHandle()->isExposed(); });
        FBox.SetState(gsNewGame);
    }

    // A spot that only the rectangle due covers.
    TPoint DueSpot() const
    {
        const TGamePattern& pattern = *FBox.FPattern;
        return OwnSpot(pattern, pattern.ExpectedIndex(), {BoardCenterX, BoardCenterY});
    }

    void Click(const TPoint& at, QEvent::Type type)
    {
        const QPointF local(at.x, at.y);
        QMouseEvent event(type, local, FBox.mapToGlobal(local), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&FBox, &event);
    }

    void Press(const TPoint& at)
    {
        Click(at, QEvent::MouseButtonPress);
        Click(at, QEvent::MouseButtonRelease);
    }

    TGameBox FBox;
    TPaintCounter FCounter;
};

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

} // namespace

// From the press that removes a rectangle to the paint event that brings the new board to
// the widget, with the frame timer and the event loop as in the game; the next tick bounds
// it. The last rectangle of a board is taken outside the measurement: that press paints the
// result at once.
static void BM_PressToScreen(benchmark::State& state)
{
    TBenchBox bench;
    std::vector<double> millis;
    int phase = 0;
    for (auto _ : state) {
        if (bench.FBox.FPattern->RemainingCount() <= 1) {
            bench.Press(bench.DueSpot());
            bench.Press({BoardCenterX, BoardCenterY});
        }
        const TPoint spot = bench.DueSpot();
        // A player presses at any moment, not just after a paint: spread the presses over
        // the tick's period, the game running meanwhile.
        ServeFor(std::chrono::milliseconds(phase));
        phase = (phase + 17) % 60;
        const int paints = bench.FCounter.FPaints;
        const TClock::time_point start = TClock::now();
        bench.Press(spot);
        ServeUntil([&] { return bench.FCounter.FPaints > paints; });
        const std::chrono::duration<double> took = TClock::now() - start;
        state.SetIterationTime(took.count());
        millis.push_back(took.count() * 1000);
    }
    state.counters["median_ms"] = Percentile(millis, 0.5);
    state.counters["p90_ms"] = Percentile(millis, 0.9);
    state.counters["worst_ms"] = millis.empty() ? 0 : *std::max_element(millis.begin(), millis.end());
}
BENCHMARK(BM_PressToScreen)->Iterations(240)->UseManualTime()->Unit(benchmark::kMillisecond);

namespace {

double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

// Processor time of the whole program, both threads, while a game waits for the player:
// the timer steps every 10 ms, ticks every 50 ms and repaints only when the marker blinks.
static void BM_IdleGameProcessorTime(benchmark::State& state)
{
    TBenchBox bench;
    for (auto _ : state) {
        const int paints = bench.FCounter.FPaints;
        const double processorBefore = ProcessorSeconds();
        const TClock::time_point start = TClock::now();
        ServeFor(std::chrono::milliseconds(4000));
        const std::chrono::duration<double> wall = TClock::now() - start;
        const double processor = ProcessorSeconds() - processorBefore;
        state.SetIterationTime(wall.count());
        state.counters["cpu_ms_per_s"] = processor * 1000 / wall.count();
        state.counters["paints_per_s"] = (bench.FCounter.FPaints - paints) / wall.count();
    }
}
BENCHMARK(BM_IdleGameProcessorTime)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
