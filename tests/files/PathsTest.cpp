#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/Paths.h"

namespace fs = std::filesystem;

namespace {

// Restores the working directory, which the test moves away from the executable.
class TWorkingDirectory {
public:
    explicit TWorkingDirectory(const fs::path& to) : FPrevious(fs::current_path()) { fs::current_path(to); }
    ~TWorkingDirectory() { fs::current_path(FPrevious); }

private:
    fs::path FPrevious;
};

} // namespace

TEST(PathsTest, FolderHoldsTheRunningProgramWhateverTheCurrentDirectory)
{
    const std::string folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::path(folder).is_absolute());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(fs::exists(folder + "test_files"));
    TWorkingDirectory elsewhere(fs::temp_directory_path());
    EXPECT_EQ(ExecutableFolder(), folder);
}

namespace {

// The child of the next test runs this program through a link with the variable set: it
// writes what it sees as its folder to the named file and ends before any test is run or
// even listed.
[[maybe_unused]] const bool ProbedForAParent = [] {
    const char* report = std::getenv("QUILLORY_PATHS_PROBE");
    if (report == nullptr) {
        return false;
    }
    {
        std::ofstream out(report);
        out << ExecutableFolder();
    }
    _exit(0);
}();

} // namespace

TEST(PathsTest, StartedThroughALinkFindsTheRealFolder)
{
    const fs::path link_folder = fs::temp_directory_path() / ("quillory-link-" + std::to_string(getpid()));
    fs::create_directories(link_folder);
    const fs::path link = link_folder / "linked-game";
    const fs::path report = link_folder / "folder.txt";
    fs::create_symlink(fs::path(ExecutableFolder()) / "test_files", link);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("QUILLORY_PATHS_PROBE", report.c_str(), 1);
        execl(link.c_str(), link.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream in(report);
    const std::string seen((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove_all(link_folder);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(seen, ExecutableFolder());
}
