#pragma once

#include <QApplication>
#include <QCoreApplication>

#include <cstdlib>

// Fonts, images and the play field's widget need the widget application; without a display
// the offscreen platform serves, and without a sound card the dummy audio driver. One for
// the whole program, made on first use.
inline void EnsureApplication()
{
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    static int argc = 1;
    static char name[] = "quillory_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}
