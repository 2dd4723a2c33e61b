/*
 * Tests ReplaceFileAtomically and the clean-up of its temporaries on a real folder. A save writes
 * into a dot-named temporary beside the file, passing the stages created, locked, written, flushed
 * and renamed; KillSaveAt and TReplaceStageWatch stop or interrupt a save at a chosen stage.
 * RemoveReplaceLeftovers and TMemIniFile::RemoveStaleTemporaries remove what killed saves left,
 * and TLookAlikes checks that files which only resemble temporaries survive. Further cases cover
 * random kills, two processes saving together, umask and kept permissions, read-only files, links
 * and paths that are no plain file.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "support/SaveLeftovers.h"
#include "files/AtomicFile.h"
#include "files/FileError.h"
#include "files/IniFile.h"
#include "files/ReplaceStages.h"
#include "files/ReplaceTemporary.h"
#include "support/OrdinaryUser.h"
#include "support/TempFolder.h"

namespace {

// The two contents have the same shape but different values, so each check can tell the old file
// from the new one.
const std::string OldText = "[Settings]\r\nValues=4,0,-1,0,-4,30,\r\n\r\n";
const std::string NewText = "[Settings]\r\nValues=6,-1,-1,-1,120,80,\r\n\r\n";

class AtomicFileTest : public ::testing::Test {
protected:
    std::string Path() const { return Folder.PathOf("Settings.ini"); }
    // Replaces Settings.ini in the fixture's folder, with NewText unless other bytes are passed.
    void Save(const std::string& bytes = NewText) const { ReplaceFileAtomically(Path(), bytes); }

    mode_t ModeOf(const std::string& name) const
    {
        struct stat info {};
        EXPECT_EQ(lstat(Folder.PathOf(name).c_str(), &info), 0) << name;
        // Only the permission and special bits are kept; lstat describes the entry itself, not the
        // target of a link.
        return info.st_mode & 07777;
    }

    TTempFolder Folder;
};

} // namespace

TEST_F(AtomicFileTest, TemporaryNames)
{
    // The full pattern would be 1 + 250 + 15 + 8 = 274 bytes, so the file name is cut to 231 bytes
    // to make 1 + 231 + 15 + 8 = 255.
    const std::string longName(250, 'n');
    // A temporary is "." followed by the file name, ".quillory-save." and exactly eight letters or
    // digits. Case counts, the file name must match, and an empty file name matches nothing.
    struct Case {
        std::string name;
        const char* fileName;
        bool temporary;
    } cases[] = {
        {".Settings.ini.quillory-save.x7Qa0LmZ", "Settings.ini", true},
        {".Settings.ini.quillory-save.00000000", "Settings.ini", true},
        {".Statistics.ini.quillory-save.zzzzZZZZ", "Statistics.ini", true},
        {"..bashrc.quillory-save.x7Qa0LmZ", ".bashrc", true},
        {".Settings.ini.quillory-save.x7Qa0LmZ", "Statistics.ini", false},
        {".Settings.ini.quillory-save.x7Qa0Lm", "Settings.ini", false},
        {".Settings.ini.quillory-save.x7Qa0LmZ0", "Settings.ini", false},
        {".Settings.ini.quillory-save.x7Qa-LmZ", "Settings.ini", false},
        {".Settings.ini.quillory-save.x7Qa.LmZ", "Settings.ini", false},
        {"Settings.ini.quillory-save.x7Qa0LmZ", "Settings.ini", false},
        {".settings.ini.quillory-save.x7Qa0LmZ", "Settings.ini", false},
        {".Settings.ini.Quillory-save.x7Qa0LmZ", "Settings.ini", false},
        {"Settings.ini.x7Qa0L", "Settings.ini", false},
        {"Settings.ini.backup", "Settings.ini", false},
        {".Settings.ini.quillory-save.x7Qa0LmZ", "", false},
        // A name too long to fit is cut, so that the whole keeps within 255 bytes.
        {"." + longName.substr(0, 231) + ".quillory-save.x7Qa0LmZ", longName.c_str(), true},
        {"." + longName + ".quillory-save.x7Qa0LmZ", longName.c_str(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TReplaceTemporary::IsTemporaryName(c.name, c.fileName), c.temporary) << c.name;
    }
}

TEST_F(AtomicFileTest, AFileWithTheLongestNameIsReplacedAllTheSame)
{
    // A name of 255 bytes leaves no room for the pattern, so the temporary's name must be cut; the
    // save must still succeed and leave only the file behind.
    const std::string name(255, 'n');
    Folder.Write(name, OldText);
    ReplaceFileAtomically(Folder.PathOf(name), NewText);
    EXPECT_EQ(Folder.Read(name), NewText);
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{name});
}

// The clean-up only works while its pattern is the one the writer really uses: watch the
// folder while the file is replaced and check every name that appears in it.
TEST_F(AtomicFileTest, TheWritersTemporariesAreTheOnesCleanedUp)
{
    Folder.Write("Settings.ini", OldText);
    // The watch is non-blocking, so the reading loop ends once the events queued during the save
    // are drained.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // IN_CREATE catches the temporary appearing and IN_MOVED_FROM catches it being renamed away,
    // so even a temporary that exists only during the save is seen.
    ASSERT_GE(inotify_add_watch(watch, Folder.Folder().c_str(), IN_CREATE | IN_MOVED_FROM), 0);
    Save();

    std::set<std::string> seen;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0) {
                seen.insert(event->name);
            }
            // Events vary in length: the name follows the fixed header and takes len bytes,
            // padding included.
            at += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);
    // What remains are the names the save created besides the file itself, and each must match the
    // pattern the clean-up removes.
    seen.erase("Settings.ini");
    ASSERT_FALSE(seen.empty()) << "the file was replaced without a temporary beside it";
    for (const std::string& name : seen) {
        EXPECT_TRUE(TReplaceTemporary::IsTemporaryName(name, "Settings.ini")) << name;
    }
}

// What a kill leaves goes at the next start and at the next save; the player's files that
// only look like it stay, whatever their kind.
TEST_F(AtomicFileTest, LeftoversGoAndLookAlikesStay)
{
    struct Case {
        const char* what;
        bool existing; // whether the killed save was replacing a file
        std::function<void(const std::string&)> action;
        const char* after; // nullptr: no file
    } cases[] = {
        {"start", true, [](const std::string& path) { RemoveReplaceLeftovers(path); }, OldText.c_str()},
        {"start after a first save was killed", false, [](const std::string& path) { RemoveReplaceLeftovers(path); },
         nullptr},
        {"save", true, [](const std::string& path) { ReplaceFileAtomically(path, NewText); }, NewText.c_str()},
    };
    for (const Case& c : cases) {
        const TTempFolder folder;
        if (c.existing) {
            folder.Write("Settings.ini", OldText);
        }
        // The look-alikes are set up before the kill, so the leftover shows in Others, and
        // ExpectIntact can tell whether the clean-up touched them.
        const TLookAlikes lookAlikes(folder);
        const std::string path = folder.PathOf("Settings.ini");
        // A kill at rsFlushed leaves one temporary that was never renamed, the leftover each case
        // then has to remove.
        KillSaveAt(TReplaceStage::rsFlushed, [&] { ReplaceFileAtomically(path, NewText); });
        ASSERT_EQ(lookAlikes.Others({"Settings.ini"}).size(), 1u) << c.what << ": a leftover to clean";
        c.action(path);
        EXPECT_EQ(lookAlikes.Others({"Settings.ini"}), std::vector<std::string>{}) << c.what;
        lookAlikes.ExpectIntact(c.what);
        // In the case without an earlier file, the clean-up removes the temporary and never turns
        // it into Settings.ini.
        EXPECT_EQ(folder.Exists("Settings.ini"), c.after != nullptr) << c.what;
        if (c.after != nullptr) {
            EXPECT_EQ(folder.Read("Settings.ini"), c.after) << c.what;
        }
    }
}

// A save through the player's own link leaves its temporary beside the link's target, so the
// clean-up looks there too; it never follows another user's link.
TEST_F(AtomicFileTest, TheCleanUpFollowsOnlyTrustedLinks)
{
    ASSERT_TRUE(std::filesystem::create_directory(Folder.Native("dotfiles")));
    Folder.Write("dotfiles/quillory.ini", OldText);
    // Settings.ini is a relative link into dotfiles, so the writer's temporary lands beside
    // quillory.ini there, not beside the link.
    ASSERT_EQ(symlink("dotfiles/quillory.ini", Path().c_str()), 0);
    const auto inDotfiles = [&] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder.Native("dotfiles"))) {
            names.insert(entry.path().filename().string());
        }
        return names;
    };
    KillSaveAt(TReplaceStage::rsFlushed, [&] { Save(); });
    ASSERT_EQ(inDotfiles().size(), 2u) << "the killed save's temporary beside the target";
    RemoveReplaceLeftovers(Path());
    EXPECT_EQ(inDotfiles(), std::set<std::string>{"quillory.ini"});
    EXPECT_EQ(Folder.Read("dotfiles/quillory.ini"), OldText);

    // Only root can give a link another owner, so the rest of the test runs only as root.
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give the link another owner";
    }
    KillSaveAt(TReplaceStage::rsFlushed, [&] { Save(); });
    // lchown changes the link itself, and -1 keeps its group. With the link now owned by another
    // user, the clean-up must not look in its target's folder, and the temporary stays.
    ASSERT_EQ(lchown(Path().c_str(), OtherUser(), static_cast<gid_t>(-1)), 0);
    RemoveReplaceLeftovers(Path());
    EXPECT_EQ(inDotfiles().size(), 2u) << "cleaned beside the target of another user's link";
}

TEST_F(AtomicFileTest, CleaningAFolderThatIsNotThereDoesNothing)
{
    // A missing folder or an empty path makes the clean-up return without an error.
    RemoveReplaceLeftovers(Folder.PathOf("Gone/Settings.ini"));
    RemoveReplaceLeftovers("");
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{});
}

// A kill at any step leaves the old file or the new one whole, and at most one temporary,
// which the next start removes.
TEST_F(AtomicFileTest, AKillAtAnyStepLeavesTheOldOrTheNewFile)
{
    // Up to the flush the file still holds the old text and one temporary is left over; after the
    // rename the new text is in place and nothing is left.
    struct Case {
        TReplaceStage stage;
        const std::string& file;
        size_t leftovers;
    } cases[] = {
        {TReplaceStage::rsCreated, OldText, 1}, {TReplaceStage::rsLocked, OldText, 1},
        {TReplaceStage::rsWritten, OldText, 1}, {TReplaceStage::rsFlushed, OldText, 1},
        {TReplaceStage::rsRenamed, NewText, 0},
    };
    for (const Case& c : cases) {
        const TTempFolder folder;
        folder.Write("Settings.ini", OldText);
        const TLookAlikes lookAlikes(folder);
        const std::string path = folder.PathOf("Settings.ini");
        KillSaveAt(c.stage, [&] { ReplaceFileAtomically(path, NewText); });
        const std::string when = "killed at stage " + std::to_string(static_cast<int>(c.stage));
        EXPECT_EQ(folder.Read("Settings.ini"), c.file) << when;
        EXPECT_EQ(lookAlikes.Others({"Settings.ini"}).size(), c.leftovers) << when;
        // The ini file's own clean-up call must clear whatever each stage left.
        TMemIniFile::RemoveStaleTemporaries(path);
        EXPECT_EQ(lookAlikes.Others({"Settings.ini"}), std::vector<std::string>{}) << when;
        lookAlikes.ExpectIntact(when);
    }
}

// Kills that land wherever they land, in a process that saves over and over.
TEST_F(AtomicFileTest, KillsAtRandomMomentsNeverLeaveAHalfFile)
{
    Folder.Write("Settings.ini", OldText);
    const TLookAlikes lookAlikes(Folder);
    // The second content is over 3000 bytes, so a kill is more likely to land in the middle of a
    // write, where a half file would show.
    const std::string other = "[Settings]\r\nValues=2,0,0,0,1,1,\r\n\r\n" + std::string(3000, ';') + "\r\n";
    // A fixed seed makes the kill delays the same on every run, so a failure repeats.
    std::mt19937 random(20240611);
    for (int round = 0; round < 150; ++round) {
        TChild child([&] {
            // The child saves NewText and other in turn and never stops on its own; only the kill
            // ends it.
            for (int i = 0;; ++i) {
                ReplaceFileAtomically(Path(), i % 2 == 0 ? NewText : other);
            }
            return 0;
        });
        // The kill comes after up to 3 ms, anywhere in a save: before, during or after the rename.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        child.Kill();
        child.Wait();
        const std::string file = Folder.Read("Settings.ini");
        EXPECT_TRUE(file == OldText || file == NewText || file == other) << "round " << round << ": " << file;
        // At most one temporary survives a kill, the one of the save that was interrupted.
        EXPECT_LE(lookAlikes.Others({"Settings.ini"}).size(), 1u) << "round " << round;
    }
    RemoveReplaceLeftovers(Path());
    EXPECT_EQ(lookAlikes.Others({"Settings.ini"}), std::vector<std::string>{});
    lookAlikes.ExpectIntact("after the kills");
}

// Another copy of the game cleaning up while this one saves: at every step that holds the
// lock, the temporary is left to its writer, and the save goes through.
TEST_F(AtomicFileTest, ACleanUpLeavesATemporaryThatIsBeingWritten)
{
    // rsCreated is left out because before the lock the clean-up may remove the temporary, as the
    // next test shows.
    for (const TReplaceStage stage : {TReplaceStage::rsLocked, TReplaceStage::rsWritten, TReplaceStage::rsFlushed}) {
        const std::string when = "clean-up at stage " + std::to_string(static_cast<int>(stage));
        const TTempFolder folder;
        folder.Write("Settings.ini", OldText);
        const TLookAlikes lookAlikes(folder);
        const std::string path = folder.PathOf("Settings.ini");
        std::vector<std::string> kept;
        {
            // The callback runs at each stage the save reaches; at the chosen stage a child
            // process cleans up while this save waits.
            const TReplaceStageWatch watch([&](TReplaceStage reached) {
                if (reached == stage) {
                    TChild other([&] {
                        RemoveReplaceLeftovers(path);
                        return 0;
                    });
                    EXPECT_EQ(other.Wait(), 0) << when;
                    // The folder is read while the save is still paused, so it shows whether the
                    // clean-up spared the temporary; afterwards the rename has removed it.
                    kept = lookAlikes.Others({"Settings.ini"});
                }
            });
            EXPECT_NO_THROW(ReplaceFileAtomically(path, NewText)) << when;
        }
        EXPECT_EQ(kept.size(), 1u) << when << ": the temporary being written is kept";
        EXPECT_EQ(folder.Read("Settings.ini"), NewText) << when;
        EXPECT_EQ(lookAlikes.Others({"Settings.ini"}), std::vector<std::string>{}) << when;
    }
}

// A clean-up that strikes between the temporary's creation and its lock takes the
// temporary away; the writer notices and starts again with a new one.
TEST_F(AtomicFileTest, ACleanUpBeforeTheLockCostsOnlyANewTemporary)
{
    Folder.Write("Settings.ini", OldText);
    int created = 0;
    {
        const TReplaceStageWatch watch([&](TReplaceStage reached) {
            // Only the first creation triggers a clean-up, so the retry is left alone and created
            // ends at exactly 2.
            if (reached == TReplaceStage::rsCreated && ++created == 1) {
                RemoveReplaceLeftovers(Path());
            }
        });
        EXPECT_NO_THROW(Save());
    }
    EXPECT_EQ(created, 2);
    EXPECT_EQ(Folder.Read("Settings.ini"), NewText);
    // The removed temporary is not made again, and the retry's temporary has been renamed, so only
    // the file is left.
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"Settings.ini"});
}

// Two copies of the game saving the same file over and over, each cleaning up before every
// save: no save fails and no temporary is left.
TEST_F(AtomicFileTest, TwoCopiesSavingTogetherNeverFail)
{
    constexpr int Saves = 300;
    Folder.Write("Settings.ini", OldText);
    const TLookAlikes lookAlikes(Folder);
    // Each child saves its own count, so the final Values line shows which copy wrote last and can
    // be no mix of the two.
    const auto copy = [&](const char* count) {
        return [&, count] {
            int failures = 0;
            for (int i = 0; i < Saves; ++i) {
                try {
                    TMemIniFile ini(Path());
                    ini.WriteString("Settings", "Values", std::string(count) + ",-1,-1,-1,120,80,");
                    ini.UpdateFile();
                } catch (const EIniFileError& error) {
                    std::fprintf(stderr, "save %d failed: %s\n", i, error.what());
                    ++failures;
                }
                // Each copy cleans up right after its own save, often while the other copy is in
                // the middle of one.
                TMemIniFile::RemoveStaleTemporaries(Path());
            }
            // Failures are printed to standard error and turn into exit code 1, which Wait returns
            // below.
            return failures == 0 ? 0 : 1;
        };
    };
    TChild first(copy("5"));
    TChild second(copy("7"));
    EXPECT_EQ(first.Wait(), 0) << "saves of the first copy failed";
    EXPECT_EQ(second.Wait(), 0) << "saves of the second copy failed";
    EXPECT_EQ(lookAlikes.Others({"Settings.ini"}), std::vector<std::string>{});
    lookAlikes.ExpectIntact("after the saves");
    const std::string values = TMemIniFile(Path()).ReadString("Settings", "Values", "");
    // Whichever copy wrote last, the file holds one whole line from one of them.
    EXPECT_TRUE(values == "5,-1,-1,-1,120,80," || values == "7,-1,-1,-1,120,80,") << values;
}

namespace {

class TUmask {
public:
    // umask returns the previous mask, which the destructor puts back so that later cases start
    // from the process's own mask.
    explicit TUmask(mode_t mask) : FPrevious(umask(mask)) {}
    ~TUmask() { umask(FPrevious); }

private:
    mode_t FPrevious;
};

} // namespace

TEST_F(AtomicFileTest, PermissionsOfANewFileFollowTheUmaskAndAReplacedFileKeepsItsOwn)
{
    // A new file gets 0666 minus the umask, for example 0666 & ~077 = 0600; an existing file keeps
    // its mode even when the umask would remove bits, as 0666 under 077 shows.
    struct Case {
        const char* what;
        int existing; // -1: no file yet
        mode_t mask;
        mode_t expected;
    } cases[] = {
        {"new, umask 022", -1, 022, 0644}, {"new, umask 077", -1, 077, 0600}, {"new, umask 0", -1, 0, 0666},
        {"kept 0640", 0640, 022, 0640},    {"kept 0604", 0604, 077, 0604},    {"kept 0666", 0666, 077, 0666},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(Folder.Native("Settings.ini"));
        if (c.existing >= 0) {
            Folder.Write("Settings.ini", OldText);
            ASSERT_EQ(chmod(Path().c_str(), static_cast<mode_t>(c.existing)), 0);
        }
        {
            // The umask is scoped so that it is restored before the checks and the next case.
            const TUmask mask(c.mask);
            Save();
        }
        EXPECT_EQ(ModeOf("Settings.ini"), c.expected) << c.what;
        EXPECT_EQ(Folder.Read("Settings.ini"), NewText) << c.what;
    }
}

TEST_F(AtomicFileTest, AFileThePlayerMadeReadOnlyStaysAsItIs)
{
    // Root ignores write permission, so the folder and the file are handed to an ordinary user and
    // the save runs as that user.
    const TOrdinaryUser player;
    player.Own(Folder.Folder());
    Folder.Write("Settings.ini", OldText);
    player.Own(Path());
    ASSERT_EQ(chmod(Path().c_str(), 0444), 0);
    player.Run([&] {
        try {
            Save();
            ADD_FAILURE() << "replaced a read-only file";
        } catch (const EFileError& error) {
            // After the refusal, the contents, the mode and the folder listing are all as they
            // were.
            EXPECT_STREQ(error.what(), "the existing file is not writable");
        }
    });
    EXPECT_EQ(Folder.Read("Settings.ini"), OldText);
    EXPECT_EQ(ModeOf("Settings.ini"), 0444u);
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"Settings.ini"});
}

TEST_F(AtomicFileTest, WhatIsNoPlainFileIsNotReplaced)
{
    ASSERT_TRUE(std::filesystem::create_directory(Folder.Native("Folder.ini")));
    ASSERT_EQ(mkfifo(Folder.PathOf("Pipe.ini").c_str(), 0600), 0);
    // Each error carries the system's message for the path, except the pipe, which exists but is
    // refused as not a plain file; an empty path counts as missing.
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {Folder.PathOf("Folder.ini"), "Is a directory"},
        {Folder.PathOf("Folder.ini/"), "Is a directory"},
        {Folder.PathOf("Pipe.ini"), "not a plain file"},
        {Folder.PathOf("Pipe.ini/x.ini"), "Not a directory"},
        {Folder.PathOf("Gone/x.ini"), "No such file or directory"},
        {"", "No such file or directory"},
    };
    for (const Case& c : cases) {
        try {
            ReplaceFileAtomically(c.path, NewText);
            ADD_FAILURE() << "wrote " << c.path;
        } catch (const EFileError& error) {
            EXPECT_STREQ(error.what(), c.reason) << c.path;
        }
    }
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"Folder.ini"}); // a listing that leaves out pipes
    // The pipe must still be a pipe, not replaced by a plain file.
    EXPECT_TRUE(std::filesystem::is_fifo(Folder.Native("Pipe.ini")));
    EXPECT_TRUE(std::filesystem::is_empty(Folder.Native("Folder.ini")));
}
