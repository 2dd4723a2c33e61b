#include <benchmark/benchmark.h>

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWindow>

#include "BenchApplication.h"
#include "base/Random.h"
#include "game/BoardView.h"
#include "game/GameBox.h"
#include "game/GamePattern.h"
#include "game/GameScreen.h"
#include "game/SpriteSheet.h"

namespace {

const TImageList& Sheet()
{
    static const TImageList sheet = LoadSpriteSheet();
    return sheet;
}

// A back buffer with a game of twelve on it, so that the copy moves a real picture.
const QImage& BoardPicture()
{
    static const QImage picture = [] {
        EnsureApplication();
        RandomSeed(3);
        TGamePattern pattern;
        pattern.FCount = 12;
        pattern.Generate();
        pattern.StartTry();
        TGameScreen screen;
        pattern.Draw(screen.FBitmap->Canvas(), Sheet());
        return screen.FBitmap->Image().copy();
    }();
    return picture;
}

} // namespace

// The copy of the back buffer into a screen-sized picture, at a zoom (the argument) and a
// device pixel ratio in hundredths (the second argument): what every repaint costs.
static void BM_ZoomedCopy(benchmark::State& state)
{
    const QImage& board = BoardPicture();
    const double ratio = static_cast<double>(state.range(1)) / 100;
    TBoardView view;
    view.SetZoom(static_cast<int>(state.range(0)));
    view.SetDevicePixelRatio(ratio);
    QImage screen(view.FieldSize() * ratio + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    screen.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        QPainter painter(&screen);
        view.Paint(painter, board, Qt::lightGray);
    }
    state.counters["device_pixels"] = static_cast<double>(view.Scale() * view.Scale()) * BoardWidth * BoardHeight;
}
BENCHMARK(BM_ZoomedCopy)
    ->Args({1, 100})->Args({2, 100})->Args({4, 100})->Args({2, 125})->Args({4, 175})
    ->Unit(benchmark::kMicrosecond);

// The play field's whole repaint, at once, through the window system's backing store, at a
// zoom: what a state change costs.
static void BM_ZoomedRepaint(benchmark::State& state)
{
    EnsureApplication();
    TGameBox box;
    box.FScreen->FImages = &Sheet();
    box.SetZoom(static_cast<int>(state.range(0)));
    box.show();
    while (box.windowHandle() == nullptr || !box.windowHandle()->isExposed()) {
        QCoreApplication::processEvents();
    }
    box.SetState(gsNewGame);
    for (auto _ : state) {
        box.repaint();
    }
}
BENCHMARK(BM_ZoomedRepaint)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
