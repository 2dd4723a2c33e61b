#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QRegion>
#include <QWindow>

#include "BenchApplication.h"
#include "base/Random.h"
#include "game/GameBox.h"
#include "game/SpriteSheet.h"
#include "support/OwnSpot.h"

namespace {

const TImageList& Sheet()
{
    static const TImageList sheet = LoadSpriteSheet();
    return sheet;
}

// Every draw starts a blink, so that a marker with its eyes open closes them at the next tick.
class TAlwaysBlink : public TRandomSource {
public:
    int32_t Draw() override { return 0; }
};

// Counts the paint events the box really receives.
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

// What the game did before it repainted only what changed: every painting tick hands the
// whole field to the screen.
class TWholeFieldBox : public TGameBox {
public:
    void Repaint(const QRegion& /*area*/) override { TGameBox::Repaint(QRegion(rect())); }
};

enum TTickKind : int { tkBlink = 0, tkMove = 1, tkRemoval = 2 };

struct TWithApplication {
    TWithApplication() { EnsureApplication(); }
};

// A play field on screen in a game of twelve, its frame timer stopped so that only the
// benchmark ticks it.
template <class Box>
class TTickBench : private TWithApplication {
public:
    explicit TTickBench(int zoom)
    {
        FBox.FTimer->Terminate();
        FBox.FTimer->WaitFor();
        FBox.FScreen->FImages = &Sheet();
        FBox.FPattern->FCount = 12;
        FBox.SetZoom(zoom);
        FBox.installEventFilter(&FCounter);
        FBox.show();
        while (FBox.windowHandle() == nullptr || !FBox.windowHandle()->isExposed()) {
            QCoreApplication::processEvents();
        }
        NewGame();
    }

    void NewGame()
    {
        RandomSeed(21);
        FBox.SetState(gsNewGame);
        Settle();
    }

    // Until the paints the box asked for have reached it.
    void Settle() { QCoreApplication::processEvents(); }

    // Makes the next tick paint something of the given kind; not timed.
    void Prepare(TTickKind kind)
    {
        switch (kind) {
        case tkBlink:
            // Eyes closed go open at the next tick; open ones close (the draw says blink).
            if (FBox.FPlayer->FBlink > 0) {
                FBox.FPlayer->FBlink = 1;
            }
            break;
        case tkMove:
            FBox.FPlayer->FBlink = 3; // no blink step changes the picture at this tick
            FFar = !FFar;
            FBox.PressAt(FFar ? BoardWidth - 6 : 6, FFar ? BoardHeight - 6 : 6);
            break;
        case tkRemoval:
            FBox.FPlayer->FBlink = 3;
            if (FBox.FPattern->RemainingCount() <= 1) {
                NewGame();
            }
            const TPoint due = DueSpot();
            FBox.PressAt(due.x, due.y);
            break;
        }
    }

    // The tick and the paint it asks for, as the event loop serves them.
    void Tick()
    {
        const int paints = FCounter.FPaints;
        FBox.Tick(FBox.FTimer.get());
        while (FCounter.FPaints == paints) {
            Settle();
        }
    }

    TPoint DueSpot() const
    {
        const TGamePattern& pattern = *FBox.FPattern;
        return OwnSpot(pattern, pattern.ExpectedIndex(), {BoardCenterX, BoardCenterY});
    }

    Box FBox;
    TPaintCounter FCounter;
    bool FFar = false;
};

template <class Box>
void PaintingTick(benchmark::State& state)
{
    TTickBench<Box> bench(static_cast<int>(state.range(0)));
    const auto kind = static_cast<TTickKind>(state.range(1));
    TAlwaysBlink blinks;
    const TRandomOverride guard(blinks);
    for (auto _ : state) {
        state.PauseTiming();
        bench.Prepare(kind);
        state.ResumeTiming();
        bench.Tick();
    }
}

} // namespace

// A painting tick at a zoom (the first argument): the back buffer drawn, the changed part
// of the field handed to the screen and painted there. The second argument is what changed:
// 0 the marker blinks, 1 the marker jumps across the board, 2 a press removed the rectangle
// due and moved the marker.
static void BM_PaintingTick(benchmark::State& state)
{
    PaintingTick<TGameBox>(state);
}
BENCHMARK(BM_PaintingTick)
    ->ArgsProduct({{1, 2, 3, 4}, {tkBlink, tkMove, tkRemoval}})
    ->Unit(benchmark::kMicrosecond);

// The same with the whole field painted at every tick, as before.
static void BM_PaintingTickWholeField(benchmark::State& state)
{
    PaintingTick<TWholeFieldBox>(state);
}
BENCHMARK(BM_PaintingTickWholeField)
    ->ArgsProduct({{1, 2, 3, 4}, {tkBlink, tkMove, tkRemoval}})
    ->Unit(benchmark::kMicrosecond);
