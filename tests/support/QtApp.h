#pragma once

#include <QApplication>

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
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
