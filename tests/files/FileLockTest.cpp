#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>

#include "files/FileLock.h"
#include "support/OrdinaryUser.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"

namespace {

using namespace std::chrono_literals;

// The reason a lock could not be had, or nothing when it could.
std::optional<std::string> Refusal(const std::string& path, std::chrono::milliseconds patience = 0ms)
{
    try {
        const TFileLock lock(path, patience);
        return std::nullopt;
    } catch (const EFileLockError& error) {
        return std::string(error.what());
    }
}

// A child process that holds the lock on `path` until it is killed or its pipe closes. The
// child allocates nothing: a fork copies the locks that other threads (a watchdog's) held.
class THolder {
public:
    explicit THolder(const std::string& path)
    {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(FRelease), 0);
        std::fflush(stdout);
        std::fflush(stderr);
        FChild = fork();
        if (FChild == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(ready[0]);
            close(FRelease[1]);
            const TFileLock lock(path, 0ms);
            char byte = 1;
            (void)!write(ready[1], &byte, 1);
            (void)!read(FRelease[0], &byte, 1);
            _exit(0);
        }
        close(ready[1]);
        close(FRelease[0]);
        char byte = 0;
        EXPECT_EQ(read(ready[0], &byte, 1), 1) << "the holder did not take the lock";
        close(ready[0]);
    }
    ~THolder()
    {
        Release();
        int status = 0;
        waitpid(FChild, &status, 0);
    }
    void Release() { close(FRelease[1]); }
    void Kill() { kill(FChild, SIGKILL); }

private:
    pid_t FChild = -1;
    int FRelease[2] = {-1, -1};
};

class FileLockTest : public ::testing::Test {
protected:
    std::string Path() const { return Folder.PathOf("Shared.lock"); }
    TTempFolder Folder;
};

} // namespace

TEST_F(FileLockTest, TheLockFileIsMadeOnceAndNeverChanged)
{
    { const TFileLock lock(Path(), 0ms); }
    ASSERT_TRUE(Folder.Exists("Shared.lock")) << "made when missing, and left for the next holder";
    EXPECT_EQ(Folder.Read("Shared.lock"), "");

    // One that was there before is someone's file: kept as it is.
    Folder.Write("Shared.lock", "someone's notes\n");
    ASSERT_EQ(chmod(Folder.PathOf("Shared.lock").c_str(), 0640), 0);
    { const TFileLock lock(Path(), 0ms); }
    EXPECT_EQ(Folder.Read("Shared.lock"), "someone's notes\n");
    EXPECT_EQ(std::filesystem::status(Folder.Native("Shared.lock")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

TEST_F(FileLockTest, OneHolderAtATime)
{
    std::optional<TFileLock> first;
    first.emplace(Path(), 0ms);
    const std::optional<std::string> refused = Refusal(Path(), 30ms);
    ASSERT_TRUE(refused.has_value()) << "a second holder in the same process";
    EXPECT_NE(refused->find(Path() + ": still locked"), std::string::npos) << *refused;
    EXPECT_EQ(Refusal(Folder.PathOf("Other.lock")), std::nullopt) << "another lock file is another lock";
    first.reset();
    EXPECT_EQ(Refusal(Path()), std::nullopt);
}

TEST_F(FileLockTest, AnotherProcessIsWaitedForUpToThePatience)
{
    const TWatchdog watchdog("waiting for another process's lock");
    {
        THolder holder(Path());
        EXPECT_TRUE(Refusal(Path(), 30ms).has_value());
        holder.Release();
        // Let go while this one waits, which then has it.
        EXPECT_EQ(Refusal(Path(), 60s), std::nullopt);
    }
    {
        // A holder that dies holding it does not block the others.
        THolder holder(Path());
        holder.Kill();
        EXPECT_EQ(Refusal(Path(), 60s), std::nullopt);
    }
}

// A process forked while the lock was held shares the handle; letting go must not wait for it.
TEST_F(FileLockTest, LettingGoDoesNotWaitForForkedChildren)
{
    std::optional<TFileLock> lock;
    lock.emplace(Path(), 0ms);
    int release[2];
    ASSERT_EQ(pipe(release), 0);
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(release[1]);
        char byte = 0;
        (void)!read(release[0], &byte, 1);
        _exit(0);
    }
    close(release[0]);
    lock.reset();
    EXPECT_EQ(Refusal(Path()), std::nullopt);
    close(release[1]);
    waitpid(child, nullptr, 0);
}

// A program started while the lock is held (the help viewer, say) must not keep it.
TEST_F(FileLockTest, TheHandleDoesNotPassToStartedPrograms)
{
    const TFileLock lock(Path(), 0ms);
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == Folder.Native("Shared.lock")) {
            ++found;
            const int flags = fcntl(std::stoi(entry.path().filename().string()), F_GETFD);
            EXPECT_TRUE(flags >= 0 && (flags & FD_CLOEXEC) != 0);
        }
    }
    EXPECT_EQ(found, 1);
}

TEST_F(FileLockTest, RefusesAnythingButAPlainFile)
{
    const TWatchdog watchdog("opening what is not a plain file");
    Folder.Write("target", "kept");
    std::filesystem::create_symlink(Folder.Native("target"), Folder.Native("link-to-file"));
    std::filesystem::create_symlink(Folder.Native("missing"), Folder.Native("link-to-nothing"));
    std::filesystem::create_directory(Folder.Native("folder"));
    ASSERT_EQ(mkfifo(Folder.PathOf("fifo").c_str(), 0600), 0);
    for (const char* name : {"link-to-file", "link-to-nothing", "folder", "fifo", "no-such-folder/Shared.lock"}) {
        const std::optional<std::string> refused = Refusal(Folder.PathOf(name), 30ms);
        ASSERT_TRUE(refused.has_value()) << name;
        EXPECT_EQ(refused->rfind(Folder.PathOf(name) + ": ", 0), 0u) << *refused;
        EXPECT_GT(refused->size(), Folder.PathOf(name).size() + 2) << "a reason: " << *refused;
    }
    EXPECT_NE(Refusal(Folder.PathOf("link-to-file"))->find("link"), std::string::npos);
    EXPECT_EQ(Folder.Read("target"), "kept");
    EXPECT_FALSE(Folder.Exists("missing")) << "a link's target is never made";
}

TEST_F(FileLockTest, AFolderThePlayerCannotWriteIn)
{
    // Open to all for reading and entering, to nobody for writing; root would still write.
    Folder.Write("Given.lock", "");
    ASSERT_EQ(chmod(Folder.PathOf("Given.lock").c_str(), 0444), 0);
    ASSERT_EQ(chmod(Folder.Folder().c_str(), 0555), 0);
    const std::string given = Folder.PathOf("Given.lock");
    const std::string missing = Path();
    TOrdinaryUser().Run([&] {
        EXPECT_TRUE(Refusal(missing).has_value()) << "a lock file that cannot be made";
        EXPECT_EQ(Refusal(given), std::nullopt) << "a read-only lock file still locks";
    });
    EXPECT_FALSE(Folder.Exists("Shared.lock"));
    EXPECT_EQ(Folder.Read("Given.lock"), "");
    chmod(Folder.Folder().c_str(), 0700);
}
