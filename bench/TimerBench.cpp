#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "base/Clock.h"
#include "game/GameTimer.h"

namespace {

constexpr int64_t StepsPerBatch = 1000;

// An application object for the benchmarks that need an event loop, unless one exists.
class TQtScope {
public:
    TQtScope()
    {
        if (QCoreApplication::instance() == nullptr) {
            FApp.emplace(FArgc, FArgv);
        }
    }

private:
    int FArgc = 1;
    char FName[16] = "quillory_bench";
    char* FArgv[2] = {FName, nullptr};
    std::optional<QCoreApplication> FApp;
};

// Asks for a batch of frame-timer steps back to back, without the timer's pause between
// them, then for one last step that tells the main thread the batch is over.
class TStepAsker : public TThread {
public:
    TStepAsker(TGameTimer& timer, std::function<void()> done)
        : TThread(true), FTimer(timer), FDone(std::move(done))
    {
    }

protected:
    void Execute() override
    {
        for (int64_t i = 0; i < StepsPerBatch; ++i) {
            Synchronize([this] { FTimer.SyncTick(); });
        }
        Synchronize(FDone);
    }

private:
    TGameTimer& FTimer;
    std::function<void()> FDone;
};

// A timer whose steps never fire: a whole interval has not passed since "now".
void HoldFire(TGameTimer& timer)
{
    timer.FInterval = 1 << 30;
    LastTickTime = timeGetTime();
}

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

// One step there and back: the worker asks, the main thread runs a step that does not fire,
// the worker goes on. Served by WaitFor, as when the play field stops its timer.
static void BM_StepRoundTripWaitFor(benchmark::State& state)
{
    TGameTimer timer(true, 0, TNotifyEvent());
    HoldFire(timer);
    for (auto _ : state) {
        TStepAsker asker(timer, [] {});
        asker.Resume();
        asker.WaitFor();
    }
    state.SetItemsProcessed(state.iterations() * StepsPerBatch);
    state.SetLabel("time per 1000 steps");
}
BENCHMARK(BM_StepRoundTripWaitFor)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same, served by Qt's event loop, as while the game runs.
static void BM_StepRoundTripEventLoop(benchmark::State& state)
{
    TQtScope qt;
    TGameTimer timer(true, 0, TNotifyEvent());
    HoldFire(timer);
    for (auto _ : state) {
        QEventLoop loop;
        TStepAsker asker(timer, [&loop] { loop.quit(); });
        asker.Resume();
        loop.exec();
        asker.WaitFor();
    }
    state.SetItemsProcessed(state.iterations() * StepsPerBatch);
    state.SetLabel("time per 1000 steps");
}
BENCHMARK(BM_StepRoundTripEventLoop)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Processor time of the whole process while a frame timer of 50 ms with an empty handler
// runs its event loop for two seconds and nothing else happens.
static void BM_IdleTimerCpu(benchmark::State& state)
{
    TQtScope qt;
    for (auto _ : state) {
        LastTickTime = 0;
        TGameTimer timer(true, 50, TNotifyEvent());
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        const double cpuBefore = ProcessCpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        timer.Resume();
        loop.exec();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        const double cpu = ProcessCpuSeconds() - cpuBefore;
        timer.Terminate();
        timer.WaitFor();
        state.counters["cpu_percent_of_core"] = 100 * cpu / wall;
    }
}
BENCHMARK(BM_IdleTimerCpu)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

// What the machine charges for a thread that only wakes every 10 ms, as the timer's worker
// does: the floor under the figure above.
static void BM_IdleSleepLoopCpu(benchmark::State& state)
{
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        const double cpuBefore = ProcessCpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        std::thread sleeper([&stop] {
            while (!stop) {
                Sleep(10);
            }
        });
        std::this_thread::sleep_for(std::chrono::seconds(2));
        stop = true;
        sleeper.join();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        state.counters["cpu_percent_of_core"] = 100 * (ProcessCpuSeconds() - cpuBefore) / wall;
    }
}
BENCHMARK(BM_IdleSleepLoopCpu)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
