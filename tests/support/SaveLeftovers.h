#pragma once

#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/ReplaceStages.h"
#include "support/TempFolder.h"

// What the tests of saving need beside a folder: the player's own files that only look like
// what an interrupted save leaves, real leftovers made by killing a save, and child processes
// that save while the test watches or kills them.

// A uid that is neither root nor the player, for files and links "another user" owns.
inline uid_t OtherUser()
{
    const passwd* daemon = getpwnam("daemon");
    return daemon != nullptr ? daemon->pw_uid : 1;
}

// The player's files beside Settings.ini whose names come close to a temporary's, or are
// exactly of its form but no file the game made (a folder, a link, a pipe, another user's
// file). A clean-up or a save must leave every one of them as it was.
class TLookAlikes {
public:
    explicit TLookAlikes(const TTempFolder& folder) : FFolder(folder)
    {
        for (const char* name : PlainNames) {
            folder.Write(name, Content(name));
            FNames.emplace_back(name);
        }
        Add(".Settings.ini.quillory-save.F0lderAa", [&](const std::string& path) {
            ASSERT_TRUE(std::filesystem::create_directory(path));
        });
        Add(".Settings.ini.quillory-save.L1nkAaaa", [&](const std::string& path) {
            ASSERT_EQ(symlink("Settings.ini.backup", path.c_str()), 0);
        });
        Add(".Settings.ini.quillory-save.P1peAaaa", [&](const std::string& path) {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        });
        if (geteuid() == 0) {
            Add(".Settings.ini.quillory-save.Th3irsAa", [&](const std::string& path) {
                folder.Write(".Settings.ini.quillory-save.Th3irsAa", "theirs");
                ASSERT_EQ(chown(path.c_str(), OtherUser(), static_cast<gid_t>(-1)), 0);
            });
        }
        std::sort(FNames.begin(), FNames.end());
    }

    const std::vector<std::string>& Names() const { return FNames; }

    // Every look-alike is still there, of its kind, with its content.
    void ExpectIntact(const std::string& when) const
    {
        for (const char* name : PlainNames) {
            EXPECT_EQ(FFolder.Read(name), Content(name)) << name << ", " << when;
        }
        struct stat info {};
        EXPECT_TRUE(lstat(FFolder.PathOf(".Settings.ini.quillory-save.F0lderAa").c_str(), &info) == 0 &&
                    S_ISDIR(info.st_mode)) << when;
        EXPECT_TRUE(lstat(FFolder.PathOf(".Settings.ini.quillory-save.L1nkAaaa").c_str(), &info) == 0 &&
                    S_ISLNK(info.st_mode)) << when;
        EXPECT_TRUE(lstat(FFolder.PathOf(".Settings.ini.quillory-save.P1peAaaa").c_str(), &info) == 0 &&
                    S_ISFIFO(info.st_mode)) << when;
        if (geteuid() == 0) {
            EXPECT_EQ(FFolder.Read(".Settings.ini.quillory-save.Th3irsAa"), "theirs") << when;
        }
    }

    // The names in the folder that are neither look-alikes nor in `expected`.
    std::vector<std::string> Others(const std::vector<std::string>& expected) const
    {
        std::vector<std::string> others;
        for (const std::string& name : FFolder.Names()) {
            if (!std::binary_search(FNames.begin(), FNames.end(), name) &&
                std::find(expected.begin(), expected.end(), name) == expected.end()) {
                others.push_back(name);
            }
        }
        return others;
    }

private:
    static constexpr const char* PlainNames[] = {
        "Settings.ini.backup", "Settings.ini.old123", "Settings.ini.abc123", "Settings.ini.ABC123",
        "Settings.ini.bak", "Settings.ini.Xy12Ab", "Settings.ini.000000", "Statistics.ini.abc123",
        "settings.ini.Xy12Ab", "Settings.ini~", ".Settings.ini.swp", "Settings.ini.quillory-save.Ab12Cd34",
        ".Settings.ini.quillory-save.Ab12Cd3", ".Settings.ini.quillory-save.Ab12Cd345",
        ".Settings.ini.quillory-save.Ab12-d34", ".Settings.ini.quillory-save.Ab12 d34",
        ".Settings.ini.quillory-save.Ab12Cd\xC3\xA9", ".settings.ini.quillory-save.Ab12Cd34",
        ".Settings.ini.QUILLORY-SAVE.Ab12Cd34", ".Settings.INI.quillory-save.Ab12Cd34",
        ".Settings.ini.quillory_save.Ab12Cd34", "..Settings.ini.quillory-save.Ab12Cd34",
        ".Other.ini.quillory-save.Ab12Cd34", ".Settings.ini.quillory-save.", ".Settings.ini.quillory-save",
    };

    static std::string Content(const std::string& name) { return "the player's " + name; }

    void Add(const char* name, const std::function<void(const std::string&)>& make)
    {
        make(FFolder.PathOf(name));
        FNames.emplace_back(name);
    }

    const TTempFolder& FFolder;
    std::vector<std::string> FNames;
};

// A child process running `work`, then leaving without exit handlers: the test's folders,
// the Qt application and the leak check belong to the parent.
class TChild {
public:
    explicit TChild(const std::function<int()>& work)
    {
        std::fflush(stdout);
        std::fflush(stderr);
        FPid = fork();
        if (FPid == 0) {
            int status = 2;
            try {
                status = work();
            } catch (...) {
            }
            _exit(status);
        }
        EXPECT_GT(FPid, 0) << "fork";
    }
    ~TChild()
    {
        if (FPid > 0 && !FWaited) {
            Kill();
            Wait();
        }
    }
    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;

    void Kill() const { kill(FPid, SIGKILL); }

    // The wait status.
    int Wait()
    {
        int status = 0;
        EXPECT_EQ(waitpid(FPid, &status, 0), FPid);
        FWaited = true;
        return status;
    }

private:
    pid_t FPid = -1;
    bool FWaited = false;
};

inline bool KilledBySigkill(int status)
{
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Runs `save` in a child process that is killed outright when the replacement reaches
// `stage`, as a power cut of the process would catch it.
inline void KillSaveAt(TReplaceStage stage, const std::function<void()>& save)
{
    TChild child([&] {
        const TReplaceStageWatch watch([stage](TReplaceStage reached) {
            if (reached == stage) {
                raise(SIGKILL);
            }
        });
        save();
        return 0;
    });
    EXPECT_TRUE(KilledBySigkill(child.Wait())) << "the save was not killed at stage " << static_cast<int>(stage);
}
