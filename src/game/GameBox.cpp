#include "game/GameBox.h"

#include <cstdlib>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include "drawing/CanvasFrame.h"
#include "game/CountedPatterns.h"

namespace {

constexpr int32_t TickInterval = 50;
constexpr uint16_t VK_RETURN = 13;
constexpr uint16_t VK_SPACE = 32;
// Half the status icon: a press strictly inside this distance of the centre hits it.
constexpr int32_t IconReach = 12;

enum TSound : TSoundKind { skClick = 0, skGood = 1, skMiss = 2 };

} // namespace

TGameBox::TGameBox(QWidget* owner) : QWidget(owner)
{
    FitToScreen();
    // The window takes the keys itself and passes them on; the board never holds focus.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);

    FScreen = std::make_unique<TGameScreen>();
    FPattern = std::make_unique<TGamePattern>();
    FPlayer = std::make_unique<TGamePlayer>();
    FClouds = std::make_unique<TGameClouds>();
    FTitle = std::make_unique<TGameTitle>();
    FTimer = std::make_unique<TGameTimer>(true, TickInterval, TNotifyEvent(this, &TGameBox::Tick));
    FSound = std::make_unique<TGameSound>();
    // Only now that every object exists may the first tick arrive.
    FTimer->Resume();
}

TGameBox::~TGameBox()
{
    // Halted first, so a tick that the main thread still runs while waiting draws nothing.
    SetState(gsHalted);
    StopTimer();
    FSound.reset();
    FTimer.reset();
    FTitle.reset();
    FClouds.reset();
    FPlayer.reset();
    FPattern.reset();
    FScreen.reset();
}

void TGameBox::SetZoom(int zoom)
{
    FView.SetZoom(zoom);
    FitToScreen();
}

void TGameBox::FitToScreen()
{
    FView.SetDevicePixelRatio(devicePixelRatioF());
    setFixedSize(FView.FieldSize());
    update();
}

void TGameBox::StopTimer() noexcept
{
    if (!FTimer) {
        return;
    }
    try {
        FTimer->Terminate();
        FTimer->WaitFor();
    } catch (...) {
        // Shutting down: a timer that cannot be stopped cleanly must not stop the rest.
    }
}

void TGameBox::SetState(TGameState state)
{
    ChangeState(state, nullptr);
}

void TGameBox::StartPattern(const std::vector<TRect>& rectangles)
{
    ChangeState(gsNewGame, &rectangles);
}

void TGameBox::ChangeState(TGameState state, const std::vector<TRect>* given)
{
    FState = state;
    FDownX = -1;
    FDownY = -1;
    EnterState(given);
    if (state == gsHalted) {
        return;
    }
    FDirty = true;
    FWholeField = true;
    Tick(this);
    NotifyChange();
    ReportPlay();
}

// Listeners get the figures as they are now, so that none has to read them from the fields.
void TGameBox::ReportPlay()
{
    const auto count = static_cast<int32_t>(FPattern->FRectangles.size());
    switch (FState) {
    case gsTitle:
        OnPatternChanged(this, {});
        break;
    case gsNewGame:
        // The key costs a hash of the code: only when someone listens.
        if (OnPatternChanged) {
            OnPatternChanged(this, {count, PatternKey(FPattern->FRectangles), FFromCode});
        }
        break;
    case gsFinished:
        OnTryEnded(this, {count, FPattern->FTryCount, FPattern->FMissCount, FFromCode});
        break;
    case gsRetry:
    case gsHalted:
    case gsCreated:
        break;
    }
}

// `given` replaces the generated pattern of a new game; every other state ignores it.
void TGameBox::EnterState(const std::vector<TRect>* given)
{
    switch (FState) {
    case gsTitle:
        FFromCode = false;
        FPattern->Clear();
        FPlayer->Hide();
        FClouds->Clear();
        break;
    case gsNewGame:
        FFromCode = given != nullptr;
        if (given != nullptr) {
            FPattern->Clear();
            FPattern->FRectangles = *given;
        } else {
            FPattern->Generate();
        }
        FPattern->StartTry();
        FPlayer->PlaceAtCorner();
        FClouds->Clear();
        break;
    case gsRetry:
        FPattern->StartTry();
        FPlayer->PlaceAtCorner();
        FClouds->SetCount(FClouds->Count() + 1);
        FClouds->Scatter();
        break;
    case gsFinished:
        if (FPattern->FMissCount <= 0) {
            FClouds->Clear();
        }
        FSound->Play(FPattern->FMissCount > 0 ? skMiss : skGood);
        break;
    case gsHalted:
    case gsCreated:
        break;
    }
}

bool TGameBox::InPlay() const
{
    return FState == gsNewGame || FState == gsRetry || FState == gsFinished;
}

void TGameBox::Tick(TObject* /*sender*/)
{
    if (InPlay() && FPlayer->Tick()) {
        FDirty = true;
    }
    if (!FDirty) {
        return;
    }
    const bool paints = FState == gsTitle || InPlay();
    // Until the owner lends the sprite sheet there is nothing to paint with; the board stays
    // dirty so that the first tick after that paints it.
    if (paints && FScreen->FImages == nullptr) {
        return;
    }
    FDirty = false;
    if (!paints) {
        return;
    }
    if (FState == gsTitle) {
        const TCanvasFrame frame(FScreen->FBitmap->Canvas());
        FTitle->Draw(FScreen->FBitmap->Canvas(), *FScreen->FImages);
    } else {
        PaintBoard();
    }
    ShowChanges();
}

void TGameBox::PaintBoard()
{
    TCanvas& canvas = FScreen->FBitmap->Canvas();
    const TImageList& images = *FScreen->FImages;
    const TCanvasFrame frame(canvas);
    FPattern->Draw(canvas, images);
    FPlayer->Draw(canvas, images);
    FClouds->Draw(canvas, images);
}

// Only what the new frame changed goes to the screen: at 4x the whole field is 1792 x 1376
// pixels, a blink of the marker a few tiles of it.
void TGameBox::ShowChanges()
{
    const QRegion changed = FShown.Take(FScreen->FBitmap->Image());
    if (FWholeField) {
        FWholeField = false;
        Repaint(QRegion(rect()));
    } else if (!changed.isEmpty()) {
        Repaint(FView.FieldArea(changed, mapTo(window(), QPointF(0, 0))));
    }
}

void TGameBox::PressAt(int32_t x, int32_t y)
{
    FDownX = x;
    FDownY = y;
    if (FState == gsTitle) {
        SetState(gsNewGame);
        return;
    }
    if (!InPlay() || FPattern->CoverCount(x, y) >= 2) {
        return;
    }
    if (FState == gsFinished) {
        FinishedPress(x, y);
    } else {
        PlayingPress(x, y);
    }
}

void TGameBox::PlayingPress(int32_t x, int32_t y)
{
    const int32_t index = FPattern->IndexAt(x, y);
    if (index >= 0) {
        if (index != FPattern->ExpectedIndex()) {
            ++FPattern->FMissCount;
        }
        FPattern->RemoveAt(index);
        FSound->Play(skClick);
    }
    FPlayer->FX = x;
    FPlayer->FY = y;
    if (FPattern->RemainingCount() <= 0) {
        SetState(gsFinished);
    } else {
        FDirty = true;
    }
}

void TGameBox::FinishedPress(int32_t x, int32_t y)
{
    FPlayer->FX = x;
    FPlayer->FY = y;
    // Widened so that no press point, however far off the board, overflows the distance.
    const int64_t dx = std::abs(int64_t{BoardCenterX} - x);
    const int64_t dy = std::abs(int64_t{BoardCenterY} - y);
    if (dx < IconReach && dy < IconReach) {
        SetState(FPattern->FMissCount > 0 ? gsRetry : gsNewGame);
    } else {
        FDirty = true;
    }
}

void TGameBox::ReleaseAt(int32_t x, int32_t y)
{
    if ((FState != gsNewGame && FState != gsRetry) || FDownX < 0 || FDownY < 0) {
        return;
    }
    const int32_t index = FPattern->IndexAt(x, y);
    if (index < 0 || FPattern->CoverCount(x, y) != 1) {
        return;
    }
    FPattern->FSelected = FPattern->FSelected == index ? -1 : index;
    FDirty = true;
}

void TGameBox::KeyPressed(uint16_t key)
{
    if ((key == VK_SPACE || key == VK_RETURN) && FState == gsTitle) {
        SetState(gsNewGame);
    }
}

void TGameBox::ShowAnswer()
{
    FPattern->FSelected = FPattern->ExpectedIndex();
    ++FPattern->FMissCount;
    FDirty = true;
}

void TGameBox::NotifyChange()
{
    OnChange(this);
}

// From the event loop rather than at once: the paint then comes after the tick instead of
// inside it, and the window system gets only the area, not the whole field.
void TGameBox::Repaint(const QRegion& area)
{
    update(area);
}

void TGameBox::Paint(const QRegion& area)
{
    QPainter painter(this);
    FView.Paint(painter, FScreen->FBitmap->Image(), palette().color(QPalette::Window), area);
}

void TGameBox::paintEvent(QPaintEvent* event)
{
    Paint(event->region());
    // The audio library and its dozens of dependencies load only once the board is on the
    // screen: loaded earlier they would hold the loader's lock and the disk while the window
    // is still being made.
    if (!FSoundStarted) {
        FSoundStarted = true;
        QTimer::singleShot(0, this, [this] { FSound->StartOutput(); });
    }
}

void TGameBox::MouseDown(Qt::MouseButton button, int32_t x, int32_t y)
{
    if (button == Qt::LeftButton) {
        PressAt(x, y);
    }
}

void TGameBox::MouseUp(Qt::MouseButton button, int32_t x, int32_t y)
{
    if (button == Qt::LeftButton) {
        ReleaseAt(x, y);
    }
}

TPoint TGameBox::BoardPoint(const QMouseEvent& event) const
{
    return FView.BoardPoint(event.position(), mapTo(window(), QPointF(0, 0)));
}

void TGameBox::mousePressEvent(QMouseEvent* event)
{
    const TPoint p = BoardPoint(*event);
    MouseDown(event->button(), p.x, p.y);
}

void TGameBox::mouseReleaseEvent(QMouseEvent* event)
{
    const TPoint p = BoardPoint(*event);
    MouseUp(event->button(), p.x, p.y);
}

bool TGameBox::event(QEvent* event)
{
    // Another screen can scale differently: the board keeps whole device pixels there too.
    if (event->type() == QEvent::ScreenChangeInternal) {
        FitToScreen();
    }
    return QWidget::event(event);
}
