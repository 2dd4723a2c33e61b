#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "storage/FileNames.h"
#include "support/TempFolder.h"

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

#if !defined(_WIN32)
// A help folder with the English page, a German one and, under the French page's name, a
// folder: only a file counts as a page.
TEST(FileNamesTest, HelpPageInTheFirstLanguageThatHasOne)
{
    TTempFolder folder;
    ASSERT_TRUE(std::filesystem::create_directories(folder.Native("Help/index.fr.html")));
    folder.Write("Help/index.html", "en");
    folder.Write("Help/index.de.html", "de");
    const std::string english = folder.PathOf("Help/index.html");
    const std::string german = folder.PathOf("Help/index.de.html");
    struct Case {
        std::vector<std::string> languages;
        std::string page;
    } cases[] = {
        {{}, english},
        {{"de"}, german},
        {{"es", "de"}, german},
        {{"en", "de"}, english},
        {{"fr"}, english},
        {{"es"}, english},
        {{"xx", "de"}, german},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HelpFilePathIn(folder.Folder(), c.languages), c.page) << testing::PrintToString(c.languages);
    }
}

// A German page in the current folder is not the game's: without the game's folder the answer
// is the same as for English.
TEST(FileNamesTest, NoFolderLooksForNoTranslatedPage)
{
    TTempFolder folder;
    ASSERT_TRUE(std::filesystem::create_directories(folder.Native("Help")));
    folder.Write("Help/index.de.html", "de");
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(folder.Native(""));
    const std::string page = HelpFilePathIn("", {"de"});
    std::filesystem::current_path(saved);
    EXPECT_EQ(page, HelpFilePathIn(""));
}
#endif
