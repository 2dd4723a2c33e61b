#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QMainWindow>

#include "app/Prompter.h"
#include "app/Settings.h"
#include "platform/ImageList.h"
#include "platform/Types.h"

namespace Ui {
class GameForm;
}
class QAction;
class TGameBox;

// The main window: menus around the play field, the sprite sheet it lends to the board,
// and the options that live in the game objects. Message boxes and the value dialog go
// through a prompter, so that tests can answer them.
class TGameForm : public QMainWindow, public TObject {
public:
    explicit TGameForm(QWidget* owner = nullptr);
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
    TImageList ImageList1;
    std::unique_ptr<Ui::GameForm> FUi;
    // Answers message boxes and the value dialog; set by start-up once the dialog exists.
    // Without one, every question counts as cancelled.
    TPrompter* FPrompter = nullptr;
    // Opens a document with the desktop's default handler; false when that fails.
    std::function<bool(const std::string& path)> FOpenDocument;

protected:
    void FormKeyDown(uint16_t key);
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildPlayField();
    void ConnectMenus();
    void SetIcon();
    TSettingsValues CurrentSettings() const;
    void ShowPopup(const QPoint& at);

    int Ask(const std::string& text, const std::string& caption, TMessageButtons buttons, TMessageIcon icon);
};
