#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QWidget>

#include "base/NotifyEvent.h"
#include "game/BoardView.h"
#include "game/FrameChanges.h"
#include "game/GameClouds.h"
#include "game/GameEvents.h"
#include "game/GamePattern.h"
#include "game/GamePlayer.h"
#include "game/GameScreen.h"
#include "game/GameState.h"
#include "game/GameTimer.h"
#include "game/GameTitle.h"
#include "sound/GameSound.h"

// The play field: owns every game object, runs the game's states and turns left-button
// presses and releases and the Space and Enter keys into game actions. It paints into the
// back buffer and has the window system copy to the screen what of it changed. The owner
// reaches the objects and the events directly.
class TGameBox : public QWidget, public TObject {
public:
    explicit TGameBox(QWidget* owner = nullptr);
    ~TGameBox() override;

    void SetState(TGameState state);
    // Starts `rectangles` as a new game, as gsNewGame does with a generated pattern; this is
    // how a code is played, so the pattern counts as one from a code until the next new game
    // or title. The caller passes a pattern that generating could make; FCount stays as it is.
    void StartPattern(const std::vector<TRect>& rectangles);
    void PressAt(int32_t x, int32_t y);
    void ReleaseAt(int32_t x, int32_t y);
    void KeyPressed(uint16_t key);
    void ShowAnswer();
    void Tick(TObject* sender);
    void NotifyChange();

    // Asks the window system to paint `area` of the field (logical pixels) from the back
    // buffer when the event loop next gets to it; asks from one tick add up.
    virtual void Repaint(const QRegion& area);

    // Shows the board at a whole multiple of its size (kept in 1..4) and resizes the field
    // to hold it; the game itself goes on in board pixels.
    void SetZoom(int zoom);
    int Zoom() const { return FView.Zoom(); }

    TGameState FState = gsCreated;
    int32_t FDownX = -1;
    int32_t FDownY = -1;
    bool FDirty = false;
    std::unique_ptr<TGameScreen> FScreen;
    std::unique_ptr<TGamePattern> FPattern;
    std::unique_ptr<TGamePlayer> FPlayer;
    std::unique_ptr<TGameClouds> FClouds;
    std::unique_ptr<TGameTitle> FTitle;
    std::unique_ptr<TGameTimer> FTimer;
    std::unique_ptr<TGameSound> FSound;
    // Whether the pattern on the board came through StartPattern.
    bool FFromCode = false;
    // After every state change except the change to gsHalted.
    TNotifyEvent OnChange;
    // After OnChange, when a new pattern is on the board (gsNewGame) or the board is empty
    // (gsTitle); a retry keeps its pattern and says nothing.
    TPatternChangeEvent OnPatternChanged;
    // After OnChange, each time a try ends (gsFinished).
    TTryEndEvent OnTryEnded;

protected:
    // Copies `area` of the back buffer's picture onto the field; inside paint events only.
    virtual void Paint(const QRegion& area);
    virtual void MouseDown(Qt::MouseButton button, int32_t x, int32_t y);
    virtual void MouseUp(Qt::MouseButton button, int32_t x, int32_t y);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ChangeState(TGameState state, const std::vector<TRect>* given);
    void EnterState(const std::vector<TRect>* given);
    void ReportPlay();
    bool InPlay() const;
    void PlayingPress(int32_t x, int32_t y);
    void FinishedPress(int32_t x, int32_t y);
    void PaintBoard();
    void ShowChanges();
    void StopTimer() noexcept;
    void FitToScreen();
    TPoint BoardPoint(const QMouseEvent& event) const;

    TBoardView FView;
    // The frame last handed to the screen, to find what the next one changed.
    TFrameChanges FShown;
    // A state change shows the whole field, whatever its picture has in common with the last.
    bool FWholeField = false;
    bool FSoundStarted = false;
};
