#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <fstream>
#include <string>

#include "process/ExitHook.h"

TEST(ExitHookTest, RunsOnceWhileItLives)
{
    int runs = 0;
    {
        TExitHook hook([&runs] { ++runs; });
        TExitHook::RunNow();
        TExitHook::RunNow();
        EXPECT_EQ(runs, 1);
    }
    TExitHook hook([&runs] { runs += 10; });
    {
        // A newer hook replaces the older, and going takes the action with it.
        TExitHook newer([&runs] { runs += 100; });
    }
    TExitHook::RunNow();
    EXPECT_EQ(runs, 1);
}

namespace {

// The dying child runs this program afresh, so it finds the file by its parent's number.
std::filesystem::path ExitFile(pid_t parent)
{
    return std::filesystem::temp_directory_path() / ("quillory-exit-hook-" + std::to_string(parent));
}

} // namespace

TEST(ExitHookTest, ExitRunsTheAction)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path file = ExitFile(getpid());
    std::filesystem::remove(file);
    EXPECT_EXIT(
        {
            TExitHook hook([] { std::ofstream(ExitFile(getppid())) << "saved"; });
            std::exit(3);
        },
        testing::ExitedWithCode(3), "");
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "saved");
    std::filesystem::remove(file);
}

TEST(ExitHookTest, AnActionThatThrowsDoesNotStopTheExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TExitHook hook([] { throw std::runtime_error("disk full"); });
            std::exit(4);
        },
        testing::ExitedWithCode(4), "");
}
