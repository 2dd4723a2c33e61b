// Built into every test program, so that the program runs headless and with the project's
// sanitizer settings however it is started: from ctest, by hand, or under a debugger. The
// leak suppressions for system libraries are built in from tests/lsan.supp.

#include <cstdlib>

#include <gtest/gtest.h>

#include "support/QtApp.h"

extern "C" {

const char* __asan_default_options()
{
    return "detect_leaks=1";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

} // extern "C"

namespace {

// Runs before main, hence before any test can create a Qt application or open audio.
// Values given from outside win, so a person can still point a test at a real display.
const bool EnvironmentSet = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("QUILLORY_TEST_OUTPUT", QUILLORY_TEST_OUTPUT_DIR, 0);
    // A test that ends up with the per-user settings must not touch the real ones.
    setenv("XDG_CONFIG_HOME", QUILLORY_TEST_OUTPUT_DIR "/config", 1);
    return true;
}();

// Fonts, images, widgets and the worker's steps all need the one application object. It is
// made before the first test and kept to the end: Qt allows one per process, and taking it
// down while tests still hold Qt objects would crash at exit.
class TQtEnvironment : public testing::Environment {
public:
    void SetUp() override { TestApplication(); }
};

testing::Environment* const QtEnvironment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

} // namespace
