#include <gtest/gtest.h>

#include <string>

#include "storage/FileNames.h"

TEST(FileNamesTest, NamesAndPaths)
{
    EXPECT_EQ(SettingsSection, "Settings");
    EXPECT_EQ(SettingsKey, "Values");
    EXPECT_EQ(ZoomKey, "Zoom");
    const std::string folder = "/opt/My Games/J\xC3\xA9u/";
    EXPECT_EQ(SettingsFilePathIn(folder), folder + "Settings.ini");
    EXPECT_EQ(StatisticsFilePathIn(folder), folder + "Statistics.ini");
#if defined(_WIN32)
    EXPECT_EQ(HelpFilePathIn(folder), folder + "Help\\index.html");
#else
    EXPECT_EQ(HelpFilePathIn(folder), folder + "Help/index.html");
#endif
}

TEST(FileNamesTest, NoFolderMeansNoHelpPage)
{
    EXPECT_EQ(HelpFilePathIn(""), "");
}
