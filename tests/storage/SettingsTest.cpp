/*
 * Tests the list stored under Values in the [Settings] section, and the file that holds it.
 * ApplySettingsText reads a list separated by commas or blanks into TSettingsValues, changing only
 * the fields it reaches and returning whether the list was complete. SettingsText writes the list,
 * and the cases check that the two round-trip. The file tests go through ReadSettingsFile and
 * SaveSettingsFile in a temporary folder: rewrites that keep other content, damaged, huge or
 * unreadable files, and failed writes. Before holds distinct starting values, so each case shows
 * which fields the text changed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/FileNames.h"
#include "storage/Settings.h"
#include "storage/SettingsFile.h"
#include "support/OrdinaryUser.h"
#include "support/TempFolder.h"

using namespace std::string_literals;

void PrintTo(const TSettingsValues& v, std::ostream* os)
{
    // A position that is absent prints as none.
    const auto edge = [](const std::optional<int32_t>& value) { return value ? std::to_string(*value) : "none"; };
    *os << "{count " << v.Count << ", clouds " << v.ShowClouds << ", sound " << v.PlaySound << ", restore "
        << v.RestorePosition << ", at " << edge(v.Left) << "," << edge(v.Top) << "}";
}

namespace {

// What the window has before the file is read: construction defaults and the position the
// system gave it, so a case shows which values the file reached.
constexpr TSettingsValues Before{6, true, true, true, -999, -888};

// Positions default to Before's, so cases that never reach the position expect it unchanged.
TSettingsValues With(int32_t count, bool clouds, bool sound, bool restore, int32_t left = -999, int32_t top = -888)
{
    return {count, clouds, sound, restore, left, top};
}

struct ReadCase {
    const char* what;
    std::string text;
    TSettingsValues after;
    // What the reader returns; going by the cases, it is true when the count and the three flags
    // are read and, if restore is on, both positions too.
    bool complete;
};

// From the table: the count is clamped to 1..12 and accepts $ and 0x hexadecimal; flags accept -1,
// 0, 1, and true or false in any case; positions are read only when restore is on. The first entry
// that does not convert, such as yes or a count past 32 bits, stops reading and leaves the rest as
// they were. For example, 7,yes,... keeps count 7 and Before's flags, and returns false.
const ReadCase ReadCases[] = {
    {"nothing stored", "", Before, false},
    {"as written by default", "6,-1,-1,-1,120,80,", With(6, true, true, true, 120, 80), true},
    {"restore off: position not read", "4,0,-1,0,-4,30,", With(4, false, true, false), true},
    {"four entries, restore off", "5,0,0,0", With(5, false, false, false), true},
    {"four entries, restore on", "5,0,0,-1", With(5, false, false, true), false},
    {"left only: moved horizontally", "3,0,0,-1,15", With(3, false, false, true, 15), false},
    {"top does not convert", "3,0,0,-1,15,x,", With(3, false, false, true, 15), false},
    {"words in any case", "5,True,TRUE,true,10,20,", With(5, true, true, true, 10, 20), true},
    {"words and digits for false", "5,False,0,FALSE", With(5, false, false, false), true},
    {"1 counts as true", "5,0,1,0", With(5, false, true, false), true},
    {"yes stops after the count", "7,yes,0,0,1,1,", With(7, true, true, true), false},
    {"count does not convert", "x,0,0,0", Before, false},
    {"count 99 clamped", "99,0,0,0", With(12, false, false, false), true},
    {"count 0 clamped", "0,0,0,0", With(1, false, false, false), true},
    {"count -5 clamped", "-5,0,0,0", With(1, false, false, false), true},
    {"count out of 32 bits", "99999999999,0,0,0", Before, false},
    {"hexadecimal count", "$A,0,0,0", With(10, false, false, false), true},
    {"0x count", "0x0C,0,0,0", With(12, false, false, false), true},
    {"blanks around commas", " 8 , 0 , 0 , -1 , 10 , 20 , ", With(8, false, false, true, 10, 20), true},
    {"blanks instead of commas", "8 0 0 -1 10 20", With(8, false, false, true, 10, 20), true},
    {"quoted entries", "\"8\",\"0\",\"0\",\"0\"", With(8, false, false, false), true},
    {"off-screen position kept", "6,-1,-1,-1,-30000,99999,", With(6, true, true, true, -30000, 99999), true},
    {"extra entries ignored", "6,0,0,-1,1,2,3,4,junk", With(6, false, false, true, 1, 2), true},
    {"garbage", "#!@*&^%", Before, false},
    {"binary bytes", "\x01\xFF\x80,\x7F", Before, false},
    {"NUL ends the list", "6,0\0,0,0"s, With(6, false, true, true), false},
};

} // namespace

TEST(SettingsTest, ApplyingTheStoredValues)
{
    for (const ReadCase& c : ReadCases) {
        TSettingsValues values = Before;
        // Each case starts from Before, so fields the text never reaches must keep Before's
        // values.
        EXPECT_EQ(ApplySettingsText(c.text, values), c.complete) << c.what;
        EXPECT_EQ(values, c.after) << c.what;
    }
}

TEST(SettingsTest, WrittenValues)
{
    // Written form: true as -1, false as 0, positions always written, and a trailing comma.
    EXPECT_EQ(SettingsText(With(6, true, true, true, 120, 80)), "6,-1,-1,-1,120,80,");
    EXPECT_EQ(SettingsText(With(4, false, true, false, -4, 30)), "4,0,-1,0,-4,30,");
    EXPECT_EQ(SettingsText(With(12, false, false, false, 0, 0)), "12,0,0,0,0,0,");
    EXPECT_EQ(SettingsText(With(1, true, false, true, INT32_MIN, INT32_MAX)), "1,-1,0,-1,-2147483648,2147483647,");
}

// A position converts over the full 32-bit range; one past it stops reading, so the top after it
// stays none too.
TEST(SettingsTest, EveryPositionIsOneAndAMissingOneIsNone)
{
    struct Case {
        const char* text;
        std::optional<int32_t> left;
        std::optional<int32_t> top;
    } cases[] = {
        {"6,-1,-1,-1,-2147483648,-2147483648,", INT32_MIN, INT32_MIN},
        {"6,-1,-1,-1,2147483647,0,", INT32_MAX, 0},
        {"6,-1,-1,-1,-2147483648", INT32_MIN, std::nullopt},
        {"6,-1,-1,-1,-2147483649,5,", std::nullopt, std::nullopt},
        {"6,-1,-1,-1", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Both positions start empty, so a case shows whether the text set them.
        TSettingsValues values;
        values.Left.reset();
        values.Top.reset();
        ApplySettingsText(c.text, values);
        EXPECT_EQ(values.Left, c.left) << c.text;
        EXPECT_EQ(values.Top, c.top) << c.text;
    }
}

TEST(SettingsTest, WrittenValuesReadBack)
{
    // Every sample has restore on, so its positions are read back as well.
    const TSettingsValues samples[] = {
        With(6, true, true, true, 120, 80),
        With(1, false, true, true, -4, -30),
        With(12, true, false, true, 2000000000, -2000000000),
    };
    for (const TSettingsValues& sample : samples) {
        TSettingsValues values = Before;
        EXPECT_TRUE(ApplySettingsText(SettingsText(sample), values));
        EXPECT_EQ(values, sample);
    }
}

namespace {

// The file's "Values" alone, through the owner of the whole file.
bool ReadValues(const std::string& path, TSettingsValues& values)
{
    // The caller's values go in and come back out, so fields the file does not reach keep them.
    TSettings settings;
    settings.Values = values;
    const bool complete = ReadSettingsFile(path, settings);
    values = settings.Values;
    return complete;
}

bool WriteValues(const std::string& path, const TSettingsValues& values, std::string* error = nullptr)
{
    TSettings settings;
    settings.Values = values;
    return SaveSettingsFile(path, settings, error);
}

class SettingsFileTest : public ::testing::Test {
protected:
    std::string Path() const { return SettingsFilePathIn(Folder.Folder()); }

    // Starts from Before and checks the completeness the caller expects.
    TSettingsValues ReadBack(bool expectComplete = true) const
    {
        TSettingsValues values = Before;
        EXPECT_EQ(ReadValues(Path(), values), expectComplete);
        return values;
    }

    TTempFolder Folder;
};

} // namespace

TEST_F(SettingsFileTest, WorkedExampleOnAFreshStart)
{
    // No file yet: nothing changes and the read is incomplete.
    EXPECT_EQ(ReadBack(false), Before);
    ASSERT_TRUE(WriteValues(Path(), With(6, true, true, true, 120, 80)));
    // The file holds the section, the key and a blank line, all with CRLF endings.
    EXPECT_EQ(Folder.Read("Settings.ini"), "[Settings]\r\nValues=6,-1,-1,-1,120,80,\r\n\r\n");
    EXPECT_EQ(ReadBack(), With(6, true, true, true, 120, 80));

    ASSERT_TRUE(WriteValues(Path(), With(4, false, true, false, -4, 30)));
    EXPECT_EQ(Folder.Read("Settings.ini"), "[Settings]\r\nValues=4,0,-1,0,-4,30,\r\n\r\n");
}

TEST_F(SettingsFileTest, RewritingKeepsWhatOthersStored)
{
    // Rewriting keeps other sections and keys and replaces Values in place, whatever its case. It
    // appends the section when absent, drops comments and lines outside any section, and writes
    // every line ending as CRLF.
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    } cases[] = {
        {"other section and key survive, comment dropped",
         "; hand-written\r\n[Window]\r\nTheme=dark\r\n\r\n[Settings]\r\nExtra=1\r\nValues=3,0,0,0\r\n",
         "[Window]\r\nTheme=dark\r\n\r\n[Settings]\r\nExtra=1\r\nValues=6,-1,-1,-1,120,80,\r\n\r\n"},
        {"key in another case replaced in place",
         "[settings]\nA=1\nVALUES = 3,0,0,0\nB=2\n",
         "[settings]\r\nA=1\r\nValues=6,-1,-1,-1,120,80,\r\nB=2\r\n\r\n"},
        {"section missing: appended",
         "[Other]\rX=1\r",
         "[Other]\r\nX=1\r\n\r\n[Settings]\r\nValues=6,-1,-1,-1,120,80,\r\n\r\n"},
        {"garbage lines outside sections dropped",
         "garbage\x01\xFF\n[Settings]\nValues=1\n",
         "[Settings]\r\nValues=6,-1,-1,-1,120,80,\r\n\r\n"},
    };
    for (const Case& c : cases) {
        Folder.Write("Settings.ini", c.before);
        EXPECT_TRUE(WriteValues(Path(), With(6, true, true, true, 120, 80))) << c.what;
        EXPECT_EQ(Folder.Read("Settings.ini"), c.after) << c.what;
    }
}

TEST_F(SettingsFileTest, BadFilesReadAsFarAsTheyGo)
{
    // The reader finds section and key in any case, past blanks around = and past very long lines,
    // and passes over stray bytes on lines of their own. The single-line binary case, a missing
    // section or key, and a count too long to convert all leave Before.
    struct Case {
        const char* what;
        std::string file;
        TSettingsValues after;
    } cases[] = {
        {"garbage", "\x7F\x02 %%% ]]]\n=\n[[\n", Before},
        {"binary bytes", "\0\0\xFF\xFE\x01\x02[Settings]\0Values=3"s, Before},
        {"binary bytes around the section", "\xFF\0\n[Settings]\n\x80\x81\nValues=3,0,0,0\0\n\xFF"s,
         With(3, false, false, false)},
        {"no section", "Values=3,0,0,0\n", Before},
        {"no key", "[Settings]\nValue=3,0,0,0\n", Before},
        {"key in another case", "[SETTINGS]\nvalues=3,0,0,0\n", With(3, false, false, false)},
        {"spaces around = and commas", "[Settings]\n  Values =  3 , 0 ,0 , 0\n", With(3, false, false, false)},
        {"very long line before the key", "[Settings]\nNote=" + std::string(700000, 'n') + "\nValues=3,0,0,0\n",
         With(3, false, false, false)},
        {"very long count", "[Settings]\nValues=" + std::string(700000, '9') + ",0,0,0\n", Before},
    };
    for (const Case& c : cases) {
        Folder.Write("Settings.ini", c.file);
        TSettingsValues values = Before;
        ReadValues(Path(), values);
        EXPECT_EQ(values, c.after) << c.what;
    }
}

TEST_F(SettingsFileTest, HugeFileIsNeitherReadNorReplaced)
{
    // Starts like a good settings file, so reading even a part of it would show.
    const std::string head = "[Settings]\r\nValues=3,0,0,0\r\n";
    // Lines of 1024 bytes, 51200 of them, make 50 MiB of filler after the head, so the file is
    // past the 50 MiB checked below.
    const std::string chunk = std::string(1023, 'x') + "\n";
    {
        std::ofstream out(Folder.Native("Settings.ini"), std::ios::binary);
        out << head;
        for (int i = 0; i < 50 * 1024; ++i) {
            out << chunk;
        }
        ASSERT_TRUE(out.good());
    }
    const auto size = std::filesystem::file_size(Folder.Native("Settings.ini"));
    ASSERT_GT(size, 50u * 1024 * 1024);
    // Too big to read, so nothing is applied; too big to replace, so the write fails, the size
    // stays the same and no other file is left in the folder.
    EXPECT_EQ(ReadBack(false), Before);
    EXPECT_FALSE(WriteValues(Path(), With(6, true, true, true, 120, 80)));
    EXPECT_EQ(std::filesystem::file_size(Folder.Native("Settings.ini")), size);
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"Settings.ini"});
}

TEST_F(SettingsFileTest, FolderInThePlaceOfTheFile)
{
    // A folder in the file's place reads as nothing and cannot be replaced; it stays a folder.
    ASSERT_TRUE(std::filesystem::create_directory(Folder.Native("Settings.ini")));
    EXPECT_EQ(ReadBack(false), Before);
    EXPECT_FALSE(WriteValues(Path(), With(6, true, true, true, 120, 80)));
    EXPECT_TRUE(std::filesystem::is_directory(Folder.Native("Settings.ini")));
}

TEST_F(SettingsFileTest, MissingFoldersAreCreated)
{
    // The file's folders do not exist yet; saving creates them.
    const std::string path = SettingsFilePathIn(Folder.PathOf("config/quillory/"));
    ASSERT_TRUE(WriteValues(path, With(6, true, true, true, 120, 80)));
    EXPECT_EQ(Folder.Read("config/quillory/Settings.ini"), "[Settings]\r\nValues=6,-1,-1,-1,120,80,\r\n\r\n");
}

TEST_F(SettingsFileTest, AFailedWriteSaysWhereAndWhy)
{
    // A plain file stands where a folder of the path is needed, so creating the folders fails.
    Folder.Write("Plain", "not a folder");
    const std::string path = SettingsFilePathIn(Folder.PathOf("Plain/quillory/"));
    std::string error;
    EXPECT_FALSE(WriteValues(path, With(6, true, true, true, 120, 80), &error));
    // The error names the full path followed by a colon and a reason, on one line; the plain file
    // and the folder's contents stay as they were.
    EXPECT_NE(error.find(path + ": "), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"Plain"});
    EXPECT_EQ(Folder.Read("Plain"), "not a folder");
}

TEST_F(SettingsFileTest, FolderWithoutWritePermissionKeepsTheOldFile)
{
    const TOrdinaryUser player;
    player.Own(Folder.Folder());
    Folder.Write("Settings.ini", "[Settings]\r\nValues=3,0,0,0\r\n");
    // The player owns the folder but may not write in it, so the file cannot be replaced.
    ASSERT_EQ(chmod(Folder.Folder().c_str(), 0555), 0);
    player.Run([&] {
        std::string error;
        EXPECT_FALSE(WriteValues(Path(), With(6, true, true, true, 120, 80), &error));
        EXPECT_NE(error.find(Path() + ": "), std::string::npos) << error;
    });
    // Write access is restored so the old file can be checked and the folder removed.
    chmod(Folder.Folder().c_str(), 0700);
    EXPECT_EQ(Folder.Read("Settings.ini"), "[Settings]\r\nValues=3,0,0,0\r\n");
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"Settings.ini"});
}

TEST_F(SettingsFileTest, FileWithoutReadPermissionKeepsTheDefaults)
{
    const TOrdinaryUser player;
    player.Own(Folder.Folder());
    Folder.Write("Settings.ini", "[Settings]\r\nValues=3,0,0,0\r\n");
    // With mode 0 the player cannot read the file at all.
    ASSERT_EQ(chmod(Folder.PathOf("Settings.ini").c_str(), 0), 0);
    player.Run([&] { EXPECT_EQ(ReadBack(false), Before); });
}

TEST_F(SettingsFileTest, FolderWithBlanksAndNonAsciiLetters)
{
    // A folder name with blanks and non-ASCII UTF-8 bytes must survive both the write and the
    // read.
    const std::string sub = "Mes Jeux \xC3\xA9t\xC3\xA9 \xE6\xB8\xB8\xE6\x88\x8F";
    ASSERT_TRUE(std::filesystem::create_directory(Folder.Native(sub)));
    const std::string path = SettingsFilePathIn(Folder.PathOf(sub + "/"));
    ASSERT_TRUE(WriteValues(path, With(9, false, true, true, 33, 44)));
    TSettingsValues values = Before;
    EXPECT_TRUE(ReadValues(path, values));
    EXPECT_EQ(values, With(9, false, true, true, 33, 44));
}
