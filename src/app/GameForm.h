#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QMainWindow>

#include "app/Prompter.h"
#include "app/Settings.h"
#include "platform/ImageList.h"
#include "platform/Paths.h"
#include "platform/Types.h"

namespace Ui {
class GameForm;
}
class QAction;
class TGameBox;
class TZoomControl;

// The main window: menus around the play field, the sprite sheet it lends to the board,
// and the options that live in the game objects. Message boxes and the value dialog go
// through a prompter, so that tests can answer them.
class TGameForm : public QMainWindow, public TObject {
public:
    // `folder` holds the settings file and the help folder; it ends in its separator.
    explicit TGameForm(QWidget* owner = nullptr, const std::string& folder = ExecutableFolder());
    ~TGameForm() override;

    void UpdateMenuState(TObject* sender);
    void UpdateChecks();
    void MenuItemClick(QAction* sender);
    void ChangeOption(int kind);
    void ShowInfo(int kind);
    void LoadSettings();
    void SaveSettings();

    TGameBox* FGameBox = nullptr;
    bool FRestorePosition = true;
    // Where Settings.ini and the help folder are: the executable's own folder in the game.
    std::string FFolder;
    TImageList ImageList1;
    std::unique_ptr<Ui::GameForm> FUi;
    // Answers message boxes and the value dialog; set by start-up once the dialog exists.
    // Without one, every question counts as cancelled.
    TPrompter* FPrompter = nullptr;
    // Opens a document with the desktop's default handler; false when that fails.
    std::function<bool(const std::string& path)> FOpenDocument;
    // The zoom menu and keys; the level lives in the play field.
    std::unique_ptr<TZoomControl> FZoom;

protected:
    void FormKeyDown(uint16_t key);
    void keyPressEvent(QKeyEvent* event) override;
    // The window is the only thing that takes the keyboard, so Tab moves no focus: it is a
    // key like any other.
    bool focusNextPrevChild(bool next) override;

private:
    void BuildPlayField();
    void ConnectMenus();
    void SetIcon();
    TSettingsValues CurrentSettings() const;
    void ShowPopup(const QPoint& at);
    void ChangeRectangleCount();
    void ApplyDefaults();
    void OpenHelp();

    int Ask(const std::string& text, const std::string& caption, TMessageButtons buttons, TMessageIcon icon);
};
