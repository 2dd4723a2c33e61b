#pragma once

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

// Runs checks with the rights of a player rather than of root, so that permission bits
// stop reads and writes as they would at home. Tests run as root in CI: there the check
// runs in a child process that drops to nobody/nogroup for good, and its failures come back
// through its exit status. Run by an ordinary user, the check runs as it is.
class TOrdinaryUser {
public:
    TOrdinaryUser()
    {
        if (geteuid() != 0) {
            FUid = geteuid();
            FGid = getegid();
            return;
        }
        const passwd* user = getpwnam("nobody");
        FUid = user != nullptr ? user->pw_uid : 65534;
        const group* nogroup = getgrnam("nogroup");
        FGid = nogroup != nullptr ? nogroup->gr_gid : (user != nullptr ? user->pw_gid : 65534);
    }

    // Lets the ordinary user own `path`, for a folder that the check must enter or write in.
    void Own(const std::string& path) const
    {
        if (geteuid() == 0) {
            ASSERT_EQ(chown(path.c_str(), FUid, FGid), 0) << path;
        }
    }

    // Runs `check`, whose gtest assertions count as the calling test's.
    void Run(const std::function<void()>& check) const
    {
        if (geteuid() != 0) {
            check();
            return;
        }
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t child = fork();
        ASSERT_GE(child, 0) << "fork";
        if (child == 0) {
            RunInChild(check);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the check as an ordinary user died";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the check as an ordinary user failed (its output is above)";
    }

private:
    [[noreturn]] void RunInChild(const std::function<void()>& check) const
    {
        // Dropped groups first: afterwards there is no right left to drop them.
        if (setgroups(0, nullptr) != 0 || setgid(FGid) != 0 || setuid(FUid) != 0 || geteuid() == 0) {
            std::fputs("could not become an ordinary user\n", stderr);
            _exit(3);
        }
        const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
        const int before = result.total_part_count();
        check();
        bool failed = false;
        for (int i = before; i < result.total_part_count(); ++i) {
            failed = failed || result.GetTestPartResult(i).failed();
        }
        std::fflush(stdout);
        std::fflush(stderr);
        // No exit handlers: the parent owns the Qt application, the temporary folders and
        // the leak check.
        _exit(failed ? 1 : 0);
    }

    uid_t FUid;
    gid_t FGid;
};
