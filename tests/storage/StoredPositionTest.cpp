/*
 * Tests how the two window-position entries are taken out of and put back into the comma-separated
 * Values setting, and how they travel through reading and saving the settings file.
 * StoredPositionOf and WithStoredPosition work on the Values text alone, while StoredPositionIn
 * and WriteWithStoredPosition go through ReadSettingsFile and SaveSettingsFile in a temporary
 * folder. The entries are kept as text rather than numbers, so spellings such as "$78" or "-0x10"
 * come back exactly as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "storage/SettingsFile.h"
#include "storage/StoredPosition.h"
#include "support/TempFolder.h"

namespace {

// A missing, unreadable or sectionless file leaves the fresh settings' position empty, which is
// what the reading cases below expect.
TStoredPosition StoredPositionIn(const std::string& path)
{
    TSettings settings;
    ReadSettingsFile(path, settings);
    return settings.StoredPosition;
}

// A run where the window system hides the position: the zoom as the file held it.
bool WriteWithStoredPosition(const std::string& path, const TSettingsValues& values, const TStoredPosition& position,
                             std::string* error = nullptr)
{
    // Reading first keeps the file's other sections and keys, such as Zoom and [Window], for the
    // save; only the values and the position are then replaced.
    TSettings settings;
    ReadSettingsFile(path, settings);
    settings.Values = values;
    settings.StoredPosition = position;
    settings.WritesStoredPosition = true;
    return SaveSettingsFile(path, settings, error);
}

} // namespace

TEST(StoredPositionTest, TheEntriesAsTheValuesHoldThem)
{
    // The position is the fifth and sixth comma-separated entries of the values:
    // "6,-1,-1,-1,120,80," gives "120" and "80", and a missing entry gives "". The fourth entry
    // does not matter, and a quoted entry loses its quotes.
    struct Case {
        std::string values;
        TStoredPosition position;
    } cases[] = {
        {"6,-1,-1,-1,120,80,", {"120", "80"}},
        {"6,-1,-1,0,120,80,", {"120", "80"}}, // Restore Position off: read all the same
        {"4,0,-1,-1,$78, -0x10", {"$78", "-0x10"}},
        {"6,-1,-1,-1,77", {"77", ""}},
        {"6,-1,-1,-1", {"", ""}},
        {"", {"", ""}},
        {"6,-1,-1,-1,x,\"a b\",", {"x", "a b"}},       // no numbers, kept all the same
        {"yes,-1,-1,-1,10,20,", {"10", "20"}},         // whatever stops the reading before them
        {"6,-1,-1,-1,,20,", {"", "20"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredPositionOf(c.values), c.position) << c.values;
    }
}

TEST(StoredPositionTest, WrittenInPlaceOfThePositionEntries)
{
    // Each written line replaces the old entries (-3 and -30 here) and ends with a comma. Text
    // with a space or a quote is quoted, with inner quotes doubled, so "q" in quotes is written as
    // """q""".
    struct Case {
        std::string values;
        TStoredPosition position;
        std::string written;
    } cases[] = {
        {"6,-1,-1,-1,-3,-30,", {"120", "80"}, "6,-1,-1,-1,120,80,"},
        {"4,0,-1,0,-3,-30,", {"$78", "-0x10"}, "4,0,-1,0,$78,-0x10,"},
        {"6,-1,-1,-1,0,0,", {"77", ""}, "6,-1,-1,-1,77,,"},
        {"6,-1,-1,-1,0,0,", {"", ""}, "6,-1,-1,-1,,,"},
        {"6,-1,-1,-1,0,0,", {"a b", "\"q\""}, "6,-1,-1,-1,\"a b\",\"\"\"q\"\"\","},
    };
    for (const Case& c : cases) {
        const std::string written = WithStoredPosition(c.values, c.position);
        EXPECT_EQ(written, c.written) << c.values;
        // Reading the written line back must give the same position, so writing and reading undo
        // each other for every case.
        EXPECT_EQ(StoredPositionOf(written), c.position) << "reads back: " << written;
    }
}

TEST(StoredPositionTest, ReadFromTheSettingsFile)
{
    // The third case shows that section and key names match in any case and that spaces around "="
    // and the commas are dropped.
    struct Case {
        const char* file; // nullptr: no file
        TStoredPosition position;
    } cases[] = {
        {nullptr, {}},
        {"[Settings]\r\nValues=6,-1,-1,0,120,80,\r\n", {"120", "80"}},
        {"[settings]\nVALUES = 6 , 0 , 0 , 0 , 5 , 6\n", {"5", "6"}},
        {"[Other]\r\nValues=6,-1,-1,0,120,80,\r\n", {}},
    };
    for (const Case& c : cases) {
        TTempFolder folder;
        if (c.file != nullptr) {
            folder.Write("Settings.ini", c.file);
        }
        EXPECT_EQ(StoredPositionIn(folder.PathOf("Settings.ini")), c.position) << (c.file ? c.file : "no file");
    }
    // A folder at the file's path cannot be read as a file; the position is still left empty.
    TTempFolder folder;
    std::filesystem::create_directory(folder.Native("Settings.ini"));
    EXPECT_EQ(StoredPositionIn(folder.PathOf("Settings.ini")), TStoredPosition{}) << "an unreadable file";
}

TEST(StoredPositionTest, TheSettingsFileIsWrittenWithTheStoredPosition)
{
    TTempFolder folder;
    // Values=1 is rewritten in full, while Zoom=3 and the [Window] section must survive the save
    // untouched.
    folder.Write("Settings.ini", "[Window]\r\nTheme=dark\r\n[Settings]\r\nValues=1\r\nZoom=3\r\n");
    TSettingsValues values;
    values.ShowClouds = false;
    values.Left = -3;
    values.Top = -30;
    EXPECT_TRUE(WriteWithStoredPosition(folder.PathOf("Settings.ini"), values, {"120", "$50"}));
    // ShowClouds off puts 0 in the second entry. Left and Top (-3, -30) never show up because the
    // stored position takes their place, and every section ends with a blank line.
    EXPECT_EQ(folder.Read("Settings.ini"),
              "[Window]\r\nTheme=dark\r\n\r\n[Settings]\r\nValues=6,0,-1,-1,120,$50,\r\nZoom=3\r\n\r\n");

    // The missing folder "new" is created, and an empty position writes both entries as empty.
    EXPECT_TRUE(WriteWithStoredPosition(folder.PathOf("new/Settings.ini"), values, {}))
        << "the folder is made";
    EXPECT_EQ(folder.Read("new/Settings.ini"), "[Settings]\r\nValues=6,0,-1,-1,,,\r\n\r\n");
}

TEST(StoredPositionTest, AFileThatCannotBeWrittenIsLeftAloneAndSaysWhy)
{
    // With a folder in place of the file the save must fail, report an error starting "cannot save
    // settings: ", and leave the folder as it was.
    TTempFolder folder;
    std::filesystem::create_directory(folder.Native("Settings.ini"));
    std::string error;
    EXPECT_FALSE(WriteWithStoredPosition(folder.PathOf("Settings.ini"), {}, {"1", "2"}, &error));
    EXPECT_EQ(error.rfind("cannot save settings: ", 0), 0u) << error;
    EXPECT_TRUE(std::filesystem::is_directory(folder.Native("Settings.ini")));
}
