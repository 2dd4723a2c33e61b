#include <gtest/gtest.h>

#include "startup/GameApplication.h"
#include "support/QtApp.h"

namespace {

// The program's application object is the game's own, so that its handling of exceptions
// is what the tests run under. An exception that escapes an event fails the test that
// caused it instead of opening a box that nobody closes.
QApplication* MakeGameApplication(int& argc, char** argv)
{
    auto* app = new TGameApplication(argc, argv);
    app->FShowMessage = [](const std::string& message) {
        ADD_FAILURE() << "an exception escaped an event: " << message;
    };
    return app;
}

const bool FactorySet = [] {
    TestApplicationFactory() = MakeGameApplication;
    return true;
}();

} // namespace
