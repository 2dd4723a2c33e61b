#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/DocumentOpener.h"
#include "game/GameBox.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"
#include "window/GameForm.h"

// A main window whose settings file and help folder are in a fresh folder, whose questions
// come from a script, and whose help opener only records what it was asked to open.
class GameFormFixture : public ::testing::Test {
protected:
    GameFormFixture() { TestApplication(); }

    void Open() { Open(Folder.Folder()); }
    void Open(const std::string& folder) { Open(std::make_unique<TGameForm>(nullptr, folder)); }
    void Open(const TSettingsLocation& settings)
    {
        Open(std::make_unique<TGameForm>(nullptr, Folder.Folder(), settings));
    }
    void Open(std::unique_ptr<TGameForm> form)
    {
        Form = std::move(form);
        Form->FPrompter = &Prompter;
        Form->FOpenDocument = [this](const std::string& path, const std::function<void()>& failed) {
            Opened.push_back(path);
            if (!OpenSucceeds) {
                failed();
            }
        };
    }

    template <class T = QAction>
    T* Find(const char* name) const
    {
        T* found = Form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAction* Item(const char* name) const { return Find<QAction>(name); }
    void Click(const char* name) const
    {
        if (QAction* item = Item(name)) {
            item->trigger();
        }
    }

    TGameBox& Box() const { return *Form->FGameBox; }
    TGamePattern& Pattern() const { return *Box().FPattern; }
    TGameState State() const { return Box().FState; }

    // Shows the window and makes it the active one, so that shortcuts and keys reach it.
    void ShowActive() const;
    // The game's own opener, in place of the recording one.
    void UseRealOpener()
    {
        Form->FOpenDocument = [this](const std::string& path, std::function<void()> failed) {
            OpenDocument(path, Form.get(), std::move(failed));
        };
    }

    TTempFolder Folder;
    TScriptedPrompter Prompter;
    std::vector<std::string> Opened;
    bool OpenSucceeds = true;
    std::unique_ptr<TGameForm> Form; // last, so it goes first and can still save and ask
};

inline void GameFormFixture::ShowActive() const
{
    Form->show();
    Form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
}
