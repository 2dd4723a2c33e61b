#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>

// Fonts and images need a GUI application object. Each test program registers this once;
// if another part of the program has made an application already, that one is used.
class GuiEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr) {
            FApp = new QGuiApplication(FArgc, FArgv);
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
    QGuiApplication* FApp = nullptr;
};
