#pragma once

#include <QApplication>

// Makes the application object of a test program that needs one of its own class (the
// game's, say). Set it from a static initialiser; it is read when the application is made.
using TTestApplicationFactory = QApplication* (*)(int& argc, char** argv);
inline TTestApplicationFactory& TestApplicationFactory()
{
    static TTestApplicationFactory factory = nullptr;
    return factory;
}

// The one QApplication of a test program, made on first use and kept to the end, so that
// every test file can ask for it without knowing whether another one already did.
inline QApplication& TestApplication()
{
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return *existing;
    }
    static int argc = 1;
    static char name[] = "quillory_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app =
        TestApplicationFactory() != nullptr ? TestApplicationFactory()(argc, argv) : new QApplication(argc, argv);
    return *app;
}
