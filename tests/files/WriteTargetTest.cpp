/*
 * Checks that replacing a file atomically follows symbolic links only when the player or root owns
 * every link on the way, and refuses any link another user owns. Each case gets a fresh temporary
 * folder holding the player's dotfiles folder and a home folder with .bashrc. Build then lays out
 * the case's links and their owners, Save writes Settings.ini as the player, and Check confirms
 * that the links are untouched, the new bytes are only where the case says, and no stray file is
 * left. The player is either the root process itself or an ordinary user the test drops to. Cases
 * whose owners this process cannot set are skipped and named.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/SaveLeftovers.h"
#include "files/AtomicFile.h"
#include "files/FileError.h"
#include "files/IniFile.h"
#include "support/OrdinaryUser.h"
#include "support/TempFolder.h"

// Who may send a save elsewhere: the file the game replaces is reached through symbolic links
// only where the player or root owns each of them. In a folder that other users may write in,
// any of them could otherwise point Settings.ini at one of the player's own files.

namespace {

// Build maps these to user ids: owPlayer to the test folder's owner, owRoot to 0, owOther to
// OtherUser().
enum class TOwner { owPlayer, owRoot, owOther };

// A link the case creates: name is relative to the test folder, and target is stored as the link's
// text after Expand.
struct TLink {
    const char* name;
    const char* target; // "@" stands for the test folder
    TOwner owner;
};

// One scenario: the links to create, where the save must land, and the exact message when it is
// refused.
struct TLinkCase {
    const char* what;
    std::vector<TLink> links;
    const char* savedTo; // where the bytes must land; nullptr when the save is refused
    std::string reason;  // for a refusal: the whole reason; "@" stands for the test folder
};

// Differs from Dotfile and Bashrc, so Check can tell which file, if any, received the save.
const std::string NewText = "[Settings]\r\nValues=6,-1,-1,-1,120,80,\r\n\r\n";
const std::string Dotfile = "[Settings]\r\nValues=3,0,0,0\r\n";
const std::string Bashrc = "export PS1='$ '\n";

// Who saves: the test's own user, or an ordinary user the test drops to.
struct TPlayer {
    // Own hands a path to the player. Run executes a callable with the player's identity.
    std::function<void(const std::string&)> Own;
    std::function<void(const std::function<void()>&)> Run;
};

// Replaces only the first '@' with the folder text, placed directly before the rest; a target
// without '@' comes back unchanged.
std::string Expand(std::string text, const std::string& folder)
{
    if (const size_t at = text.find('@'); at != std::string::npos) {
        text.replace(at, 1, folder);
    }
    return text;
}

class LinkPolicyTest : public ::testing::Test {
protected:
    // Builds the case's folder: the player's dotfiles folder and home with .bashrc, and the
    // links with their owners. False when this process may not give a link that owner.
    bool Build(const TLinkCase& c, const TTempFolder& folder, const TPlayer& player) const
    {
        // The folder goes to the player before the stat below, so self.st_uid is the player's id
        // and owPlayer links get it.
        player.Own(folder.Folder());
        struct stat self {};
        EXPECT_EQ(stat(folder.Folder().c_str(), &self), 0);
        for (const char* sub : {"dotfiles", "home"}) {
            EXPECT_TRUE(std::filesystem::create_directory(folder.Native(sub)));
            player.Own(folder.PathOf(sub));
        }
        folder.Write("dotfiles/quillory.ini", Dotfile);
        folder.Write("home/.bashrc", Bashrc);
        player.Own(folder.PathOf("dotfiles/quillory.ini"));
        player.Own(folder.PathOf("home/.bashrc"));
        for (const TLink& link : c.links) {
            const std::string path = folder.PathOf(link.name);
            // symlink does not require its target to exist, which the "to no file yet" and
            // missing-folder cases rely on.
            EXPECT_EQ(symlink(Expand(link.target, folder.Folder()).c_str(), path.c_str()), 0) << link.name;
            const uid_t owner = link.owner == TOwner::owPlayer ? self.st_uid
                                : link.owner == TOwner::owRoot ? 0
                                                               : OtherUser();
            // lchown changes the link itself, not its target; a group of -1 leaves the group as it
            // is. Failing means this process may not give that owner.
            if (lchown(path.c_str(), owner, static_cast<gid_t>(-1)) != 0) {
                return false;
            }
        }
        return true;
    }

    // Saves as the player and checks the outcome against the case.
    void Save(const TLinkCase& c, const TTempFolder& folder, const TPlayer& player) const
    {
        // The write happens inside Run, so the ownership checks see the player's identity rather
        // than the test's.
        player.Run([&] {
            try {
                ReplaceFileAtomically(folder.PathOf("Settings.ini"), NewText);
                EXPECT_NE(c.savedTo, nullptr) << c.what << ": saved";
            } catch (const EFileError& error) {
                EXPECT_EQ(c.savedTo, nullptr) << c.what << ": " << error.what();
                // The whole message must match, including which link of a chain was refused.
                EXPECT_EQ(error.what(), Expand(c.reason, folder.Folder())) << c.what;
            }
        });
    }

    // Links stay links with their targets, the bytes are where the case says and nowhere
    // else, and no temporary is left anywhere.
    void Check(const TLinkCase& c, const TTempFolder& folder) const
    {
        for (const TLink& link : c.links) {
            std::error_code error;
            // The error_code overload returns an empty path for a missing or replaced link, so the
            // comparison fails instead of throwing.
            EXPECT_EQ(std::filesystem::read_symlink(folder.Native(link.name), error).string(),
                      Expand(link.target, folder.Folder()))
                << c.what << ": " << link.name;
        }
        // A refused case gets an empty name, so both files must keep their original text.
        const std::string saved = c.savedTo != nullptr ? c.savedTo : "";
        EXPECT_EQ(folder.Read("dotfiles/quillory.ini"), saved == "dotfiles/quillory.ini" ? NewText : Dotfile) << c.what;
        EXPECT_EQ(folder.Read("home/.bashrc"), Bashrc) << c.what;
        std::vector<std::string> expected = {"dotfiles/quillory.ini", "home/.bashrc"};
        // A save that creates a new file, such as dotfiles/new.ini, adds it to the files allowed
        // to exist.
        if (!saved.empty() && saved != "dotfiles/quillory.ini") {
            expected.push_back(saved);
            EXPECT_EQ(folder.Read(saved), NewText) << c.what;
        }
        for (const TLink& link : c.links) {
            expected.emplace_back(link.name);
        }
        // Any file not listed, such as a leftover temporary, fails the case. Links are checked as
        // themselves, and only real folders are passed over.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Native(""))) {
            const std::string name = entry.path().lexically_relative(folder.Native("")).string();
            if (entry.symlink_status().type() != std::filesystem::file_type::directory) {
                EXPECT_NE(std::find(expected.begin(), expected.end(), name), expected.end()) << c.what << ": " << name;
            }
        }
    }

    void RunCases(const TPlayer& player) const
    {
        // The reason ends with the offending link. In the chain cases that is dotfiles/link.ini,
        // or the folder link sub, not Settings.ini.
        const std::string other = "not written through a symbolic link that another user owns: @";
        // The last three cases expect only the system's error text: a loop of links, a link to a
        // folder, and a target in a missing folder.
        const TLinkCase cases[] = {
            {"another user's link", {{"Settings.ini", "home/.bashrc", TOwner::owOther}}, nullptr,
             other + "Settings.ini"},
            {"another user's link to no file yet", {{"Settings.ini", "home/new.ini", TOwner::owOther}}, nullptr,
             other + "Settings.ini"},
            {"another user's absolute link", {{"Settings.ini", "@home/.bashrc", TOwner::owOther}}, nullptr,
             other + "Settings.ini"},
            {"the player's link", {{"Settings.ini", "dotfiles/quillory.ini", TOwner::owPlayer}},
             "dotfiles/quillory.ini", ""},
            {"root's link", {{"Settings.ini", "dotfiles/quillory.ini", TOwner::owRoot}}, "dotfiles/quillory.ini", ""},
            {"the player's absolute link", {{"Settings.ini", "@dotfiles/quillory.ini", TOwner::owPlayer}},
             "dotfiles/quillory.ini", ""},
            {"the player's link through ..", {{"Settings.ini", "home/../dotfiles/./quillory.ini", TOwner::owPlayer}},
             "dotfiles/quillory.ini", ""},
            {"the player's link to no file yet", {{"Settings.ini", "dotfiles/new.ini", TOwner::owPlayer}},
             "dotfiles/new.ini", ""},
            {"the player's chain",
             {{"Settings.ini", "dotfiles/link.ini", TOwner::owPlayer},
              {"dotfiles/link.ini", "quillory.ini", TOwner::owPlayer}},
             "dotfiles/quillory.ini", ""},
            {"another user's link inside the player's chain",
             {{"Settings.ini", "dotfiles/link.ini", TOwner::owPlayer},
              {"dotfiles/link.ini", "../home/.bashrc", TOwner::owOther}},
             nullptr, other + "dotfiles/link.ini"},
            {"another user's link to the player's link",
             {{"Settings.ini", "dotfiles/link.ini", TOwner::owOther},
              {"dotfiles/link.ini", "quillory.ini", TOwner::owPlayer}},
             nullptr, other + "Settings.ini"},
            {"another user's folder link inside the target",
             {{"Settings.ini", "sub/.bashrc", TOwner::owPlayer}, {"sub", "home", TOwner::owOther}}, nullptr,
             other + "sub"},
            {"the player's folder link inside the target",
             {{"Settings.ini", "sub/quillory.ini", TOwner::owPlayer}, {"sub", "dotfiles", TOwner::owPlayer}},
             "dotfiles/quillory.ini", ""},
            {"a loop",
             {{"Settings.ini", "loop.a", TOwner::owPlayer},
              {"loop.a", "loop.b", TOwner::owPlayer},
              {"loop.b", "loop.a", TOwner::owPlayer}},
             nullptr, "Too many levels of symbolic links"},
            {"a link to a folder", {{"Settings.ini", "dotfiles", TOwner::owPlayer}}, nullptr, "Is a directory"},
            {"a link to a file in a missing folder", {{"Settings.ini", "gone/x.ini", TOwner::owPlayer}}, nullptr,
             "No such file or directory"},
        };
        std::string skipped;
        for (const TLinkCase& c : cases) {
            // A new folder for each case, so one case's links and files never affect the next.
            const TTempFolder folder;
            if (!Build(c, folder, player)) {
                // A case that cannot be built is noted and left out, and the remaining cases still
                // run.
                skipped += std::string(skipped.empty() ? "" : "; ") + c.what;
                continue;
            }
            Save(c, folder, player);
            Check(c, folder);
        }
        if (!skipped.empty()) {
            // The skip comes only after every buildable case has run, and names those left out.
            GTEST_SKIP() << "only root can give links other owners; not run: " << skipped;
        }
    }
};

} // namespace

TEST_F(LinkPolicyTest, RootAsThePlayer)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root";
    }
    // Root is the player here. Nothing needs handing over, the save runs directly, and links owned
    // by 0 count as the player's own.
    RunCases({[](const std::string&) {}, [](const std::function<void()>& check) { check(); }});
}

TEST_F(LinkPolicyTest, OrdinaryUserAsThePlayer)
{
    // Paths are given to this user, and the save runs with its identity.
    const TOrdinaryUser user;
    RunCases({[&](const std::string& path) { user.Own(path); },
              [&](const std::function<void()>& check) { user.Run(check); }});
}

// What the player sees of a refusal: the one line a failed save prints.
TEST_F(LinkPolicyTest, ARefusedSaveNamesTheFileAndTheLink)
{
    const TTempFolder folder;
    folder.Write(".bashrc", Bashrc);
    const std::string path = folder.PathOf("Statistics.ini");
    ASSERT_EQ(symlink(".bashrc", path.c_str()), 0);
    // Without the privilege to give the link another owner, the refusal cannot be produced.
    if (lchown(path.c_str(), OtherUser(), static_cast<gid_t>(-1)) != 0) {
        GTEST_SKIP() << "only root can give a link another owner";
    }
    TMemIniFile ini(path); // reading through the link stays as it was
    ini.WriteString("1 Rectangles", "Played", "1");
    try {
        ini.UpdateFile();
        ADD_FAILURE() << "wrote through another user's link";
    } catch (const EIniFileError& error) {
        // The link itself is the file being saved, so its path appears both as the file and as the
        // refused link.
        EXPECT_EQ(std::string(error.what()),
                  path + ": not written through a symbolic link that another user owns: " + path);
    }
    EXPECT_EQ(folder.Read(".bashrc"), Bashrc);
    // The refused save left only the original file and the link, with no temporary beside them.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{".bashrc", "Statistics.ini"}));
}
