/*
 * Builds the Zoom submenu and its keys onto the window, and keeps the board's level, the menu's
 * checks and the window's size in step. SetZoom, Load and Refit all end in Apply, which sets the
 * box's level, resizes the window and refreshes the items. The wanted level is kept apart, so
 * Refit can return to it when the window is shown or changes screen.
 */
#include "window/ZoomControl.h"

#include <algorithm>

#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

#include "game/BoardScale.h"
#include "game/GameBox.h"
#include "texts/WindowTexts.h"
#include "window/ZoomFit.h"

static_assert(MaxZoom - MinZoom + 1 == 4, "one menu item per level");

TZoomControl::TZoomControl(QWidget& window, TGameBox& box, QMenu& options, QAction* before, bool placesWindow)
    : QObject(&window), FWindow(window), FBox(box), FPlacesWindow(placesWindow), FWanted(box.Zoom())
{
    // Set before BuildMenu and UpdateItems run, since both reach it through LargestFittingZoom.
    FAvailableArea = [this] { return ScreenArea(); };
    BuildMenu(options, before);
    AddKeys();
    FWindow.installEventFilter(this);
    UpdateItems();
}

void TZoomControl::BuildMenu(QMenu& options, QAction* before)
{
    FMenu = new QMenu(QString::fromStdString(ZoomMenuText()), &options);
    FMenu->setObjectName(QStringLiteral("Zoom_MenuItem"));
    FGroup = new QActionGroup(FMenu);
    FGroup->setExclusive(true);
    for (int zoom = MinZoom; zoom <= MaxZoom; ++zoom) {
        QAction* item = FMenu->addAction(QString::fromStdString(ZoomItemText(zoom)));
        item->setObjectName(QStringLiteral("Zoom%1_MenuItem").arg(zoom));
        item->setCheckable(true);
        FGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, zoom] { SetZoom(zoom); });
        // The item for MinZoom sits at index 0, one slot per level.
        FItems.at(static_cast<size_t>(zoom - MinZoom)) = item;
    }
    // A first check only; the constructor's UpdateItems then checks the box's real level.
    FItems.front()->setChecked(true);
    // The screen or the window's frame may have changed since the menu was last open.
    connect(FMenu, &QMenu::aboutToShow, this, [this] { UpdateItems(); });
    options.insertMenu(before, FMenu);
}

void TZoomControl::AddKeys()
{
    const auto key = [this](QKeyCombination combination, const std::function<int()>& level) {
        auto* shortcut = new QShortcut(QKeySequence(combination), &FWindow);
        // The level is worked out at each press, from the level shown then; SetZoom refuses
        // results outside the range.
        connect(shortcut, &QShortcut::activated, this, [this, level] { SetZoom(level()); });
    };
    // Ctrl+= too: on many layouts "+" needs Shift, and the same key without it should do.
    key(Qt::CTRL | Qt::Key_Plus, [this] { return Zoom() + 1; });
    key(Qt::CTRL | Qt::Key_Equal, [this] { return Zoom() + 1; });
    key(Qt::CTRL | Qt::Key_Minus, [this] { return Zoom() - 1; });
    key(Qt::CTRL | Qt::Key_0, [] { return MinZoom; });
}

int TZoomControl::Zoom() const
{
    return FBox.Zoom();
}

int TZoomControl::LargestFittingZoom() const
{
    const QSize around = FWindow.frameGeometry().size() - FBox.size();
    return ::LargestFittingZoom(FAvailableArea().size(), FBox.devicePixelRatioF(), around);
}

bool TZoomControl::SetZoom(int zoom)
{
    // With largest 2, Ctrl+Plus at level 2 asks for 3: it is refused, level 2 stays checked, and
    // false is returned.
    if (zoom < MinZoom || zoom > LargestFittingZoom()) {
        // A refused level must not stay checked in the menu.
        UpdateItems();
        return zoom == Zoom();
    }
    // Only a level actually shown becomes the wanted one.
    FWanted = zoom;
    Apply(zoom);
    // Moved only while shown and where the window system allows it; KeptInside pulls a grown
    // window back onto the screen.
    if (FWindow.isVisible() && FPlacesWindow) {
        FWindow.move(KeptInside(FWindow.frameGeometry(), FAvailableArea()));
    }
    return true;
}

void TZoomControl::Apply(int zoom)
{
    FBox.SetZoom(zoom);
    FWindow.adjustSize();
    UpdateItems();
}

void TZoomControl::UpdateItems()
{
    const int largest = LargestFittingZoom();
    for (int zoom = MinZoom; zoom <= MaxZoom; ++zoom) {
        QAction* item = FItems.at(static_cast<size_t>(zoom - MinZoom));
        item->setEnabled(zoom <= largest);
        item->setChecked(zoom == Zoom());
    }
}

void TZoomControl::Refit()
{
    // The box follows its screen's scale on its own; the window has to follow the box.
    FWindow.adjustSize();
    // Wanted 3 where only 2 fits shows 2 but keeps FWanted at 3, so a larger screen brings 3 back.
    Apply(std::min(FWanted, LargestFittingZoom()));
}

void TZoomControl::Load(int wanted)
{
    FWanted = ClampZoom(wanted);
    Apply(std::min(FWanted, LargestFittingZoom()));
}

int TZoomControl::Wanted() const
{
    return FWanted;
}

bool TZoomControl::eventFilter(QObject* watched, QEvent* event)
{
    // Show comes once the frame exists; ScreenChangeInternal when the window moves to another
    // screen. The event is always passed on.
    if (watched == &FWindow && (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal)) {
        Refit();
    }
    return QObject::eventFilter(watched, event);
}

QRect TZoomControl::ScreenArea() const
{
    const QScreen* screen = FWindow.screen();
    // Without a screen, an area of BoardWidth by BoardHeight gives LargestFittingZoom something to
    // measure.
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, BoardWidth, BoardHeight);
}
