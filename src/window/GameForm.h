#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QFont>
#include <QMainWindow>

#include "base/Types.h"
#include "dialogs/Prompter.h"
#include "drawing/ImageList.h"
#include "files/Paths.h"
#include "game/GameEvents.h"
#include "game/GameStatistics.h"
#include "storage/DailyDate.h"
#include "storage/DailyRecorder.h"
#include "storage/SettingsFile.h"
#include "storage/SettingsLocation.h"
#include "storage/StatisticsRecorder.h"
#include "storage/StoredPosition.h"
#include "window/WindowPosition.h"

namespace Ui {
class GameForm;
}
class QAction;
class TGameBox;
class TPatternCodeDialog;
class TDailyPage;
class TStatisticsDialog;
class TZoomControl;

// The main window: menus around the play field, the sprite sheet it lends to the board,
// and the options that live in the game objects. Message boxes and the value dialog go
// through a prompter, so that tests can answer them.
class TGameForm : public QMainWindow, public TObject {
public:
    // `folder` holds the help folder and ends in its separator; the settings are kept where
    // ChooseSettingsLocation puts them: beside the help folder in a copy that can be written,
    // in the player's own folder for an installed game.
    explicit TGameForm(QWidget* owner = nullptr, const std::string& folder = ExecutableFolder());
    // `positions` says whether the window system shows the window's position; where it hides
    // it, the window is never moved and the position entries of the file are written back.
    TGameForm(QWidget* owner, const std::string& folder, TSettingsLocation settings,
              TPositionAccess positions = CurrentPositionAccess());
    ~TGameForm() override;

    // The fonts a new window shows its first picture in: its menu bar's and the board's.
    static std::vector<QFont> FontsShownFirst();

    void UpdateMenuState(TObject* sender);
    // The play field's pattern and try events, which the statistics follow.
    void PatternChanged(TObject* sender, const TPatternChange& change);
    void TryEnded(TObject* sender, const TTryEnd& ended);
    void UpdateChecks();
    void MenuItemClick(QAction* sender);
    void ChangeOption(int kind);
    void ShowInfo(int kind);
    void LoadSettings();
    // Writes the options, and waits for the statistics on their way to the file (see
    // TStatisticsRecorder::Finish): every way the game ends comes here, also those that run
    // no destructor.
    void SaveSettings();
    void ShowPatternCode();
    void ShowStatistics();
    // A code handed to the game from outside (its command line, a link, a later start): played
    // at once, after a question while a try is in play, or shown in the code dialog with why it
    // is refused. Waits for open questions and menus to close first.
    void PlayGivenCode(const std::string& text);
    // Brings the window, and a question open in it, to the front.
    void BringToFront();
    // Game > Pattern of the Day: the pattern of FToday's date (GameFormDaily.cpp).
    void PlayDailyPattern();
    // The one place that says where the statistics file lives: beside the settings file.
    std::string StatisticsFilePath() const;

    TGameBox* FGameBox = nullptr;
    bool FRestorePosition = true;
    TPositionAccess FPositionAccess = paShown;
    // The position entries as the settings file held them at the start; kept only where the
    // window system hides the position.
    TStoredPosition FStoredPosition;
    // Where the help folder is: the executable's own folder in the game.
    std::string FFolder;
    // Where the settings file is read and written; chosen once, before the window reads it.
    TSettingsLocation FSettingsLocation;
    TImageList ImageList1;
    std::unique_ptr<Ui::GameForm> FUi;
    // Answers message boxes and the value dialog; set by start-up once the dialog exists.
    // Without one, every question counts as cancelled.
    TPrompter* FPrompter = nullptr;
    // Opens a document with the desktop's default handler without waiting for it; calls
    // `failed`, at once or later, when that does not work out.
    std::function<void(const std::string& path, std::function<void()> failed)> FOpenDocument;
    // The statistics as the file held them when this window last read or wrote it.
    TGameStatistics FStatistics;
    // Takes each ended try to the statistics file; made after the settings location, which
    // says where that file is.
    TStatisticsRecorder FStatisticsRecorder{FStatistics, TStatisticsStore(StatisticsFilePath())};
    // Made when first shown and kept, as the window's children.
    TPatternCodeDialog* FPatternCodeDialog = nullptr;
    TStatisticsDialog* FStatisticsDialog = nullptr;
    TPatternCodeDialog& PatternCodeDialog();
    // The player's local date, asked for when the day's pattern or its page is wanted.
    std::function<std::chrono::year_month_day()> FToday = LocalToday;
    // The daily record as the file held it last, and what takes the day's tries there.
    TDailyRecord FDaily;
    TDailyRecorder FDailyRecorder{FDaily, TDailyStore(StatisticsFilePath()), &FStatisticsRecorder.Writer()};
    TDailyPage* FDailyPage = nullptr; // a child of the Statistics dialog
    // The zoom menu and keys; the level lives in the play field.
    std::unique_ptr<TZoomControl> FZoom;

protected:
    void FormKeyDown(uint16_t key);
    void keyPressEvent(QKeyEvent* event) override;
    // The game ends: the tries on their way to the statistics file are waited for.
    void closeEvent(QCloseEvent* event) override;
    // The window is the only thing that takes the keyboard, so Tab moves no focus: it is a
    // key like any other.
    bool focusNextPrevChild(bool next) override;

private:
    void BuildPlayField();
    void ConnectMenus();
    void SetIcon();
    TSettings CurrentSettings() const;
    void ApplyOptions(const TSettingsValues& values);
    void ApplyPosition(const TSettingsValues& values);
    void ShowPopup(const QPoint& at);
    void ShowPopupFromKeyboard();
    void ChangeRectangleCount();
    void ApplyDefaults();
    void OpenHelp();
    int32_t StatisticsCount() const;
    // The daily side of the play field's pattern and try events, and of the statistics.
    void DailyPatternChanged();
    void DailyTryEnded(const TTryEnd& ended);
    // The Daily page goes into the Statistics dialog once, when that is made, and shows the
    // record afresh at each showing.
    void AddDailyPage(TStatisticsDialog& dialog);
    void ShowDailyPage();

    int Ask(const std::string& text, const std::string& caption, TMessageButtons buttons, TMessageIcon icon);
};
