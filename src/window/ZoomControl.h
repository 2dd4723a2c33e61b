#pragma once

#include <array>
#include <functional>

#include <QObject>
#include <QRect>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;
class TGameBox;

// The zoom of the main window: the "Zoom" submenu with one item per level, the keys that
// step through the levels, and the window fitted around the zoomed board. Levels whose
// window would not fit on the screen's available area are offered disabled.
//
// The level the player wants is kept apart from the level shown: a screen too small for it
// shows the largest that fits, and the wanted one is what the settings file keeps, until the
// player picks another.
class TZoomControl : public QObject {
public:
    // Puts the submenu into `options` before `before`, and the keys onto `window`, which
    // holds `box` with the menu bar above it. `placesWindow`: the window system lets the game
    // move its window, so a grown window can be moved back onto the screen.
    TZoomControl(QWidget& window, TGameBox& box, QMenu& options, QAction* before, bool placesWindow = true);

    // The level shown.
    int Zoom() const;
    // The player picks `zoom`: shown when that level fits; otherwise nothing changes. Returns
    // whether the board now shows at `zoom`.
    bool SetZoom(int zoom);
    int LargestFittingZoom() const;

    // Takes `wanted` as the player's level, as the settings file keeps it, and shows it, or
    // the largest level that fits where it does not.
    void Load(int wanted);
    // The level the settings file is to keep.
    int Wanted() const;

    // The screen area a window may take; the window's own screen unless a test says other.
    std::function<QRect()> FAvailableArea;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu(QMenu& options, QAction* before);
    void AddKeys();
    void Apply(int zoom);
    void UpdateItems();
    // Shows the wanted level, or the largest that fits where it does not: after the window
    // changed screen or got its frame, the fit may be another.
    void Refit();
    QRect ScreenArea() const;

    QWidget& FWindow;
    TGameBox& FBox;
    bool FPlacesWindow;
    int FWanted;
    QMenu* FMenu = nullptr;
    QActionGroup* FGroup = nullptr;
    std::array<QAction*, 4> FItems{};
};
