#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "support/ModalDriver.h"
#include "support/QtApp.h"

// What a player sees of a dialog kept between showings must be what a new one shows: these
// look at a dialog once it is shown and active, as the player first meets it.

template <class T>
T& ChildOf(QWidget& dialog, const char* name)
{
    T* child = dialog.findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) {
        ADD_FAILURE() << "no " << name;
        static T* const missing = new T;
        return *missing;
    }
    return *child;
}

inline std::string FocusName(QWidget& dialog)
{
    const QWidget* focused = dialog.focusWidget();
    return focused != nullptr ? focused->objectName().toStdString() : "(none)";
}

// Runs `execute`, which shows a dialog modally; once it is active, `look` takes what it shows
// and `leave` ends it as the player would.
inline void WhenActive(const std::function<void()>& execute, const std::function<void(QWidget&)>& look,
                       const std::function<void(QWidget&)>& leave)
{
    WhenModalShown([&](QWidget& dialog) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        look(dialog);
        leave(dialog);
    });
    execute();
}

// Writes what a test grabbed to $QUILLORY_TEST_OUTPUT/<name>.png, for a person to look at.
inline void SaveDialogPicture(const QImage& picture, const std::string& name)
{
    const char* folder = std::getenv("QUILLORY_TEST_OUTPUT");
    if (folder == nullptr || *folder == '\0') {
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    picture.save(QString::fromStdString((std::filesystem::path(folder) / (name + ".png")).string()));
}

// A text cursor that blinks would make two grabs of one picture differ.
class TSteadyCursor {
public:
    TSteadyCursor() : FFlashTime(QApplication::cursorFlashTime()) { QApplication::setCursorFlashTime(0); }
    ~TSteadyCursor() { QApplication::setCursorFlashTime(FFlashTime); }
    TSteadyCursor(const TSteadyCursor&) = delete;
    TSteadyCursor& operator=(const TSteadyCursor&) = delete;

private:
    int FFlashTime;
};
