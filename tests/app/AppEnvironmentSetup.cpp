#include <gtest/gtest.h>

#include "app/GameApplication.h"

namespace {

// The program's application object is the game's own, so that its handling of exceptions
// is what the tests run under; every test file finds it through TestApplication(). An
// exception that escapes an event fails the test that caused it instead of opening a box.
class GameApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance() != nullptr) {
            return;
        }
        FApp = new TGameApplication(FArgc, FArgv);
        FApp->FShowMessage = [](const std::string& message) {
            ADD_FAILURE() << "an exception escaped an event: " << message;
        };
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
    TGameApplication* FApp = nullptr;
};

testing::Environment* const App = testing::AddGlobalTestEnvironment(new GameApplicationEnvironment);

} // namespace
