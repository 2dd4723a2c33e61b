#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>

// Makes the program's application object before the first test and deletes it after the
// last; if another part of the program has made one already, that one is used. App is
// QGuiApplication where fonts and images are enough, QApplication where tests make widgets.
template <class App>
class AppEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr) {
            FApp = new App(FArgc, FArgv);
        }
    }
    void TearDown() override
    {
        delete FApp;
        FApp = nullptr;
    }

private:
    int FArgc = 1;
    char FName[5] = "test";
    char* FArgv[2] = {FName, nullptr};
    App* FApp = nullptr;
};

using GuiEnvironment = AppEnvironment<QGuiApplication>;
