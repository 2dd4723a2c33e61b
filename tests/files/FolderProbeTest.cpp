/*
 * Tests CanCreateFilesIn, which says whether files can be made in a folder, and after each probe
 * checks that the folder holds only what the test put there, so a probe must leave nothing behind.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "files/FolderProbe.h"
#include "support/OrdinaryUser.h"
#include "support/TempFolder.h"

TEST(FolderProbeTest, AFolderThatTakesFilesAndLeavesNoTrace)
{
    TTempFolder folder;
    folder.Write("Settings.ini", "kept");
    EXPECT_TRUE(CanCreateFilesIn(folder.Folder()));
    // The same folder named without its trailing separator must pass too.
    EXPECT_TRUE(CanCreateFilesIn(folder.Folder().substr(0, folder.Folder().size() - 1))); // no separator
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Settings.ini"});
}

TEST(FolderProbeTest, NamesThatAreNoUsableFolder)
{
    TTempFolder folder;
    folder.Write("Plain", "not a folder");
    // Empty and relative names, a missing folder, a plain file named with or without a separator,
    // and a device must each be refused.
    const std::string cases[] = {
        "",
        "relative/",
        folder.PathOf("Gone/"),
        folder.PathOf("Plain/"),
        folder.PathOf("Plain"),
        "/dev/null",
    };
    for (const std::string& name : cases) {
        EXPECT_FALSE(CanCreateFilesIn(name)) << "'" << name << "'";
    }
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Plain"});
}

TEST(FolderProbeTest, PermissionsAsAPlayerHasThem)
{
    TTempFolder folder;
    const TOrdinaryUser player;
    player.Own(folder.Folder());
    ASSERT_EQ(chmod(folder.Folder().c_str(), 0555), 0);
    player.Run([&] { EXPECT_FALSE(CanCreateFilesIn(folder.Folder())); });
    ASSERT_EQ(chmod(folder.Folder().c_str(), 0755), 0);
    player.Run([&] { EXPECT_TRUE(CanCreateFilesIn(folder.Folder())); });
    EXPECT_TRUE(folder.Names().empty());
}
