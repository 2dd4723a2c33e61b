/*
 * Builds the game's main window around the play field and routes menu items, keys and the context
 * menu to the board and to the option and info dialogs. Options live on the board's parts
 * (rectangle count, clouds, sound) and in FRestorePosition; CurrentSettings gathers them with the
 * window position and zoom for saving, and LoadSettings and ApplyOptions spread read values back.
 * Order matters: the sprite sheet exists before the board, the board and zoom control before the
 * settings are read, and on teardown the settings are saved before the zoom control and the board
 * go.
 */
#include "window/GameForm.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>

#include "base/Application.h"
#include "base/Convert.h"
#include "texts/PreferredLanguages.h"
#include "base/Random.h"
#include "base/VirtualKeys.h"
#include "desktop/DocumentOpener.h"
#include "dialogs/Prompter.h"
#include "dialogs/RectangleCountPrompt.h"
#include "files/IniFile.h"
#include "game/GameBox.h"
#include "game/GameScreen.h"
#include "game/SpriteSheet.h"
#include "storage/FileNames.h"
#include "storage/RecordViews.h"
#include "storage/RectangleCount.h"
#include "storage/SettingsFile.h"
#include "texts/AppTexts.h"
#include "texts/StartupTexts.h"
#include "texts/WindowTexts.h"
#include "window/ZoomControl.h"
#include "ui_gameform.h"

namespace {

// The values are option slots, not a dense range: 1 is unused, and ChangeOption ignores any value
// it does not list.
enum TOptionKind { okRectangleCount = 0, okShowClouds = 2, okRestorePosition = 3, okPlaySound = 4, okDefaults = 5 };
enum TInfoKind { ikStatus = 0, ikHelp = 1, ikTips = 2, ikAbout = 3 };

using enum TMessageButtons;
using enum TMessageIcon;

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// Delegates with the settings location chosen for the game's folder; positions takes the value
// declared in the header.
TGameForm::TGameForm(QWidget* owner, const std::string& folder)
    : TGameForm(owner, folder, ChooseSettingsLocation(folder))
{
}

TGameForm::TGameForm(QWidget* owner, const std::string& folder, TSettingsLocation settings,
                     TPositionAccess positions)
    : QMainWindow(owner), FPositionAccess(positions), FFolder(folder), FSettingsLocation(std::move(settings)),
      FUi(std::make_unique<Ui::GameForm>())
{
    // Kept as a replaceable member; OpenHelp calls it and shows its failure message itself when
    // the member is empty.
    FOpenDocument = [this](const std::string& path, std::function<void()> failed) {
        OpenDocument(path, this, std::move(failed));
    };
    FUi->setupUi(this);
    // Loaded before BuildPlayField, which hands the sheet's address to the board's screen.
    ImageList1 = LoadSpriteSheet();
    // Fixed border with Close and Minimise only: the board has one size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFocusPolicy(Qt::StrongFocus);
    SetIcon();
    ConnectMenus();

    Randomize();
    SetApplicationTitle(TitleText());
    setWindowTitle(Q(TitleText()));
    BuildPlayField();
    // The zoom comes with the other settings, so its control must exist before they are read.
    FZoom = std::make_unique<TZoomControl>(*this, *FGameBox, *FUi->Options_MenuItem, FUi->N5,
                                           FPositionAccess == paShown);
    LoadSettings();
    // Statistics are read after the settings, filling both recorders from the one statistics file.
    LoadRecordViews(StatisticsFilePath(), FStatisticsRecorder, FDailyRecorder);
    // The board enters its title state only once options, position and zoom are in place.
    FGameBox->SetState(gsTitle);
}

std::vector<QFont> TGameForm::FontsShownFirst()
{
    return {QApplication::font("QMenuBar"), QtFontOf(BoardFont())};
}

TGameForm::~TGameForm()
{
    // The board is halted before its options are read for saving.
    FGameBox->SetState(gsHalted);
    SaveSettings();
    // The zoom control was built on the board and the Options menu, so it is dropped before the
    // board.
    FZoom.reset();
    // The play field borrows ImageList1, which as a member goes before the window's
    // children would; so the play field, and with it the frame timer, goes first.
    delete FGameBox;
    FGameBox = nullptr;
}

void TGameForm::BuildPlayField()
{
    FGameBox = new TGameBox(this);
    // The screen holds a pointer to ImageList1, not a copy, which is why the destructor deletes
    // the board by hand.
    FGameBox->FScreen->FImages = &ImageList1;
    FGameBox->OnChange = TNotifyEvent(this, &TGameForm::UpdateMenuState);
    FGameBox->OnPatternChanged = TPatternChangeEvent(this, &TGameForm::PatternChanged);
    FGameBox->OnTryEnded = TTryEndEvent(this, &TGameForm::TryEnded);
    setCentralWidget(FGameBox);
    FGameBox->setContextMenuPolicy(Qt::CustomContextMenu);
    // Right-clicks and the keyboard route through ShowPopupFromKeyboard both open PopupMenu1 at a
    // point given in board coordinates.
    connect(FGameBox, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { ShowPopup(at); });
    // The window fits the board once and keeps that size: no resizing, whatever the DPI.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
}

void TGameForm::ShowPopup(const QPoint& at)
{
    FUi->PopupMenu1->popup(FGameBox->mapToGlobal(at));
}

// Where the mouse is when it is over the board, as if it had been right-clicked there;
// otherwise the board's middle, where the pattern is.
void TGameForm::ShowPopupFromKeyboard()
{
    const QPoint mouse = FGameBox->mapFromGlobal(QCursor::pos());
    // For instance a 400-by-300 board with the mouse outside it opens the menu at (200, 150).
    ShowPopup(FGameBox->rect().contains(mouse) ? mouse : QPoint(FGameBox->width() / 2, FGameBox->height() / 2));
}

void TGameForm::ConnectMenus()
{
    // Every action of the form goes to MenuItemClick except separators and submenu headers,
    // context-menu items included, which is why New and NewP share a branch there.
    const QList<QAction*> items = findChildren<QAction*>();
    for (QAction* item : items) {
        if (!item->isSeparator() && item->menu() == nullptr) {
            connect(item, &QAction::triggered, this, [this, item] { MenuItemClick(item); });
        }
    }
}

// The window's icons are plain text pictures in res/ like the sprites, compiled in as they
// stand: made from memory they need no image reader, which would load every image-format
// plugin before the window could show.
#include "../../res/icon16.xpm"
#include "../../res/icon32.xpm"

void TGameForm::SetIcon()
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(QImage(icon16)));
    icon.addPixmap(QPixmap::fromImage(QImage(icon32)));
    setWindowIcon(icon);
}

void TGameForm::keyPressEvent(QKeyEvent* event)
{
    // Only Shift alone counts with F10: Ctrl+Shift+F10 goes on to the board as a key.
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (event->key() == Qt::Key_Menu || shiftF10) {
        ShowPopupFromKeyboard();
        return;
    }
    // Every other key reaches the board as a virtual key code, whatever its modifiers.
    FormKeyDown(VirtualKeyFromQt(event->key()));
}

bool TGameForm::focusNextPrevChild(bool /*next*/)
{
    // Returning false keeps Tab and Shift+Tab from moving focus, so they arrive in keyPressEvent
    // like other keys.
    return false;
}

void TGameForm::FormKeyDown(uint16_t key)
{
    FGameBox->KeyPressed(key);
}

void TGameForm::UpdateMenuState(TObject* /*sender*/)
{
    const bool hasPattern = FGameBox->FPattern->HasPattern();
    FUi->Retry_MenuItem->setEnabled(hasPattern);
    // Answer and both context-menu items copy Retry's state, so all four are enabled exactly when
    // the board has a pattern.
    FUi->Answer_MenuItem->setEnabled(FUi->Retry_MenuItem->isEnabled());
    FUi->RetryP_MenuItem->setEnabled(FUi->Retry_MenuItem->isEnabled());
    FUi->AnswerP_MenuItem->setEnabled(FUi->Answer_MenuItem->isEnabled());
}

void TGameForm::UpdateChecks()
{
    FUi->ShowClouds_MenuItem->setChecked(FGameBox->FClouds->FVisible);
    FUi->RestorePosition_MenuItem->setChecked(FRestorePosition);
    FUi->PlaySound_MenuItem->setChecked(FGameBox->FSound->FEnabled);
}

void TGameForm::MenuItemClick(QAction* sender)
{
    const Ui::GameForm& ui = *FUi;
    // Items are told apart by pointer; an action that matches none does nothing.
    if (sender == ui.New_MenuItem || sender == ui.NewP_MenuItem) {
        FGameBox->SetState(gsNewGame);
    } else if (sender == ui.Daily_MenuItem) {
        PlayDailyPattern();
    } else if (sender == ui.Retry_MenuItem || sender == ui.RetryP_MenuItem) {
        FGameBox->SetState(gsRetry);
    } else if (sender == ui.Answer_MenuItem || sender == ui.AnswerP_MenuItem) {
        FGameBox->ShowAnswer();
    } else if (sender == ui.Status_MenuItem || sender == ui.StatusP_MenuItem) {
        ShowInfo(ikStatus);
    } else if (sender == ui.PatternCode_MenuItem) {
        ShowPatternCode();
    } else if (sender == ui.Statistics_MenuItem) {
        ShowStatistics();
    } else if (sender == ui.RectangleCount_MenuItem) {
        ChangeOption(okRectangleCount);
    } else if (sender == ui.ShowClouds_MenuItem) {
        ChangeOption(okShowClouds);
    } else if (sender == ui.RestorePosition_MenuItem) {
        ChangeOption(okRestorePosition);
    } else if (sender == ui.PlaySound_MenuItem) {
        ChangeOption(okPlaySound);
    } else if (sender == ui.Default_MenuItem) {
        ChangeOption(okDefaults);
    } else if (sender == ui.Exit_MenuItem) {
        close();
    } else if (sender == ui.Help2_MenuItem) {
        ShowInfo(ikHelp);
    } else if (sender == ui.Tips_MenuItem) {
        ShowInfo(ikTips);
    } else if (sender == ui.About_MenuItem) {
        ShowInfo(ikAbout);
    }
}

void TGameForm::ChangeOption(int kind)
{
    // Toggles flip the value in place and refresh the check marks; the rectangle count and the
    // defaults go through their own dialogs and return, refreshing the marks only when the player
    // agrees.
    switch (kind) {
    case okRectangleCount:
        ChangeRectangleCount();
        return;
    case okShowClouds:
        FGameBox->FClouds->FVisible = !FGameBox->FClouds->FVisible;
        break;
    case okRestorePosition:
        FRestorePosition = !FRestorePosition;
        break;
    case okPlaySound:
        FGameBox->FSound->FEnabled = !FGameBox->FSound->FEnabled;
        break;
    case okDefaults:
        ApplyDefaults();
        return;
    default:
        return;
    }
    UpdateChecks();
}

void TGameForm::ChangeRectangleCount()
{
    TGamePattern& pattern = *FGameBox->FPattern;
    const std::optional<int32_t> count =
        FPrompter != nullptr ? AskRectangleCount(*FPrompter, pattern.FCount) : std::nullopt;
    if (!count) {
        return;
    }
    // The count is set between halting the board and returning it to its title state.
    FGameBox->SetState(gsHalted);
    pattern.FCount = *count;
    FGameBox->SetState(gsTitle);
    UpdateChecks();
}

void TGameForm::ApplyDefaults()
{
    // Ask gives mrCancel when there is no prompter, so without one the defaults are never applied.
    if (Ask(DefaultsQuestionText(), DefaultCaption(), mbOkCancel, miQuestion) != mrOk) {
        return;
    }
    FGameBox->SetState(gsHalted);
    // A value-initialised TSettingsValues is used as the set of defaults; the window position is
    // not part of ApplyOptions.
    ApplyOptions(TSettingsValues{});
    FGameBox->SetState(gsTitle);
    UpdateChecks();
}

void TGameForm::ApplyOptions(const TSettingsValues& values)
{
    // Left and Top are not used here; ApplyPosition moves the window.
    FGameBox->FPattern->FCount = values.Count;
    FGameBox->FClouds->FVisible = values.ShowClouds;
    FGameBox->FSound->FEnabled = values.PlaySound;
    FRestorePosition = values.RestorePosition;
}

void TGameForm::ShowInfo(int kind)
{
    switch (kind) {
    case ikStatus:
        Ask(TryCountText(FGameBox->FPattern->FTryCount), StatusCaption(), mbOk, miInformation);
        break;
    case ikHelp:
        OpenHelp();
        break;
    case ikTips:
        Ask(TipsText(), TipsCaption(), mbOk, miInformation);
        break;
    case ikAbout:
        Ask(AboutText(), AboutCaption(), mbOk, miInformation);
        break;
    default:
        break;
    }
}

void TGameForm::OpenHelp()
{
    if (Ask(HelpQuestionText(), HelpCaption(), mbOkCancel, miQuestion) != mrOk) {
        return;
    }
    // Read at each opening, so the page follows the same choice as the game's texts.
    const std::string path = HelpFilePathIn(FFolder, PreferredLanguages());
    // The lambda copies path, so the warning still names it if the opener calls failed after this
    // method has returned.
    auto failed = [this, path] { Ask(HelpFailedText(path), TitleText(), mbOk, miWarning); };
    if (FOpenDocument) {
        FOpenDocument(path, failed);
    } else {
        // With no opener set, the failure message is shown at once.
        failed();
    }
}

TSettings TGameForm::CurrentSettings() const
{
    TSettings settings;
    settings.Values.Count = FGameBox->FPattern->FCount;
    settings.Values.ShowClouds = FGameBox->FClouds->FVisible;
    settings.Values.PlaySound = FGameBox->FSound->FEnabled;
    settings.Values.RestorePosition = FRestorePosition;
    // The position is always taken from the window; the stored one read at start is written back
    // only while positions are hidden.
    settings.Values.Left = pos().x();
    settings.Values.Top = pos().y();
    settings.StoredPosition = FStoredPosition;
    settings.WritesStoredPosition = FPositionAccess == paHidden;
    // Without a zoom control, Zoom keeps the value TSettings starts with.
    if (FZoom) {
        settings.Zoom = FZoom->Wanted();
    }
    return settings;
}

int TGameForm::Ask(const std::string& text, const std::string& caption, TMessageButtons buttons, TMessageIcon icon)
{
    return FPrompter != nullptr ? FPrompter->MessageBox(text, caption, buttons, icon) : mrCancel;
}

void TGameForm::LoadSettings()
{
    TMemIniFile::RemoveStaleTemporaries(FSettingsLocation.FilePath());
    // Starting from the window's current values, any key the file lacks keeps what the window
    // already has; Left and Top are cleared so that a missing position can be told apart from the
    // window's own.
    TSettings settings = CurrentSettings();
    settings.Values.Left.reset();
    settings.Values.Top.reset();
    // Settings are read from ReadFrom, which may be another file than FilePath, where SaveSettings
    // writes.
    ReadSettingsFile(FSettingsLocation.ReadFrom, settings);
    ApplyOptions(settings.Values);
    // With hidden positions the read place is only remembered and saved back as it was; otherwise
    // the window moves there.
    if (FPositionAccess == paHidden) {
        FStoredPosition = settings.StoredPosition;
    } else {
        ApplyPosition(settings.Values);
    }
    UpdateChecks();
    if (FZoom) {
        // The zoom is applied last, after options and position.
        FZoom->Load(settings.Zoom);
    }
}

void TGameForm::ApplyPosition(const TSettingsValues& values)
{
    // With no left edge read, the window stays where the system put it, whatever the top says.
    if (!values.Left) {
        return;
    }
    if (values.Top) {
        move(HeldWindowPosition(*values.Left, *values.Top));
        return;
    }
    // Only the left edge was read: the top is where the system puts a new window, which is
    // known only once the native window exists (before that, pos() says 0).
    winId();
    move(HeldWindowCoordinate(*values.Left), pos().y());
}

void TGameForm::SaveSettings()
{
    std::string error;
    if (!SaveSettingsFile(FSettingsLocation.FilePath(), CurrentSettings(), &error)) {
        // The player keeps playing; the line tells whoever looks why the options are gone.
        std::replace_if(error.begin(), error.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        std::fputs(ErrorLine(error).c_str(), stderr);
    }
    // The statistics are finished whether or not the settings could be saved.
    FStatisticsRecorder.Finish();
}
