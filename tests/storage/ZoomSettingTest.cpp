/*
 * Tests how the zoom level is read from the Zoom key of the Settings section and written back.
 * ZoomFromText turns the key's text into a level and falls back to 1 for anything missing or not
 * accepted. ReadZoom goes through ReadSettingsFile, while WriteZoom calls StoreZoomIni on a
 * TMemIniFile and writes the file only when that reports a change. The cases pin down that storing
 * the level already held, even in another spelling, leaves the file byte for byte as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "files/IniFile.h"
#include "storage/SettingsFile.h"
#include "storage/ZoomSetting.h"
#include "support/TempFolder.h"

namespace {

// A missing or unreadable file reads as level 1, as the cases below require.
int ReadZoom(const std::string& path)
{
    TSettings settings;
    ReadSettingsFile(path, settings);
    return settings.Zoom;
}

// The zoom's part of a save on its own: the file is replaced only when the image changed.
bool WriteZoom(const std::string& path, int zoom)
{
    // Either opening or updating the file may throw EIniFileError, which becomes false. True means
    // the file was written or nothing needed writing.
    try {
        TMemIniFile ini(path);
        // Skipping UpdateFile when StoreZoomIni reports no change is what keeps comments and
        // spellings such as "$3" intact, and what lets 1x with no file create none.
        if (StoreZoomIni(ini, zoom)) {
            ini.UpdateFile();
        }
        return true;
    } catch (const EIniFileError&) {
        return false;
    }
}

} // namespace

TEST(ZoomSettingTest, TextToLevel)
{
    // Accepted levels run from 1 to 4. A leading space and the hex forms "$3" and "0x2" are read,
    // but trailing text, decimals or out-of-range numbers such as 5 all give 1.
    struct Case {
        std::optional<std::string> text;
        int zoom;
    } cases[] = {
        {std::nullopt, 1}, // no key: never zoomed
        {"1", 1},          {"2", 2},       {"4", 4},      {" 3", 3},     {"$3", 3},     {"0x2", 2},
        // no level there is: 1x, never whatever happens to fit
        {"5", 1},          {"0", 1},       {"-1", 1},     {"99999999999", 1},
        // no whole number
        {"two", 1},        {"", 1},        {"2x", 1},     {"2.0", 1},    {"2,5", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomFromText(c.text), c.zoom) << (c.text ? "\"" + *c.text + "\"" : "no key");
    }
}

TEST(ZoomSettingTest, ReadingTheFile)
{
    // Key and section names match in any case. An empty value or a Zoom key in another section
    // both read as 1.
    struct Case {
        const char* file; // nullptr: no file
        int zoom;
    } cases[] = {
        {nullptr, 1},
        {"[Settings]\r\nValues=6,-1,-1,-1,0,0,\r\n", 1},
        {"[Settings]\r\nValues=6,-1,-1,-1,0,0,\r\nZoom=3\r\n", 3},
        {"[settings]\nZOOM = 2\n", 2},
        {"[Settings]\nZoom=\n", 1},
        {"[Settings]\nZoom=4\n", 4}, // whether it fits is the window's business
        {"[Other]\nZoom=2\n", 1},
    };
    for (const Case& c : cases) {
        TTempFolder folder;
        if (c.file != nullptr) {
            folder.Write("Settings.ini", c.file);
        }
        EXPECT_EQ(ReadZoom(folder.PathOf("Settings.ini")), c.zoom) << (c.file ? c.file : "no file");
    }
    // A folder at the file's path is unreadable and reads as 1.
    TTempFolder folder;
    std::filesystem::create_directory(folder.Native("Settings.ini"));
    EXPECT_EQ(ReadZoom(folder.PathOf("Settings.ini")), 1) << "an unreadable file";
}

TEST(ZoomSettingTest, WritingTheFile)
{
    // A file written through UpdateFile ends each section with a blank line. So the "; mine"
    // cases, which lack one, show that no write took place.
    const std::string values = "[Settings]\r\nValues=6,-1,-1,-1,120,80,\r\n\r\n";
    struct Case {
        const char* what;
        const char* before; // nullptr: no file
        int zoom;
        const char* after;  // nullptr: still no file
    } cases[] = {
        {"1x leaves a file without the key as it is", values.c_str(), 1, values.c_str()},
        {"1x removes the key", "[Settings]\r\nValues=6,-1,-1,-1,120,80,\r\nZoom=3\r\n\r\n", 1, values.c_str()},
        {"2x adds the key after the values", values.c_str(), 2,
         "[Settings]\r\nValues=6,-1,-1,-1,120,80,\r\nZoom=2\r\n\r\n"},
        {"4x replaces the old level in place", "[Settings]\r\nzoom=2\r\nValues=1\r\n", 4,
         "[Settings]\r\nZoom=4\r\nValues=1\r\n\r\n"},
        {"the same level is not written again, so nothing else changes", "; mine\r\n[Settings]\r\nZoom=3\r\n", 3,
         "; mine\r\n[Settings]\r\nZoom=3\r\n"},
        {"nor is the same level in another form", "; mine\r\n[Settings]\r\nZoom=$3\r\n", 3,
         "; mine\r\n[Settings]\r\nZoom=$3\r\n"},
        {"a value that reads as 1x stays at 1x", "; mine\r\n[Settings]\r\nZoom=big\r\n", 1,
         "; mine\r\n[Settings]\r\nZoom=big\r\n"},
        {"and is replaced by any other level", "[Settings]\r\nZoom=big\r\n", 2, "[Settings]\r\nZoom=2\r\n\r\n"},
        {"1x with no file makes none", nullptr, 1, nullptr},
        {"2x with no file makes one", nullptr, 2, "[Settings]\r\nZoom=2\r\n\r\n"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh folder so no file carries over between cases.
        TTempFolder folder;
        if (c.before != nullptr) {
            folder.Write("Settings.ini", c.before);
        }
        EXPECT_TRUE(WriteZoom(folder.PathOf("Settings.ini"), c.zoom)) << c.what;
        // A null "after" means the file must still not exist.
        if (c.after != nullptr) {
            EXPECT_EQ(folder.Read("Settings.ini"), c.after) << c.what;
        } else {
            EXPECT_FALSE(folder.Exists("Settings.ini")) << c.what;
        }
    }
}

TEST(ZoomSettingTest, AFileThatCannotBeReadIsLeftAlone)
{
    TTempFolder folder;
    // Reading fails on a folder at the file's path, so nothing is written and the folder stays. A
    // missing folder also fails here, since WriteZoom does not create one.
    std::filesystem::create_directory(folder.Native("Settings.ini"));
    EXPECT_FALSE(WriteZoom(folder.PathOf("Settings.ini"), 2));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Native("Settings.ini")));
    EXPECT_FALSE(WriteZoom(folder.PathOf("missing/Settings.ini"), 2)) << "a folder that is not there";
}
