/*
 * Exercises TMemIniFile, an in-memory image of an INI file that is loaded whole from a path or
 * from text, read and edited by section and key, and written back with UpdateFile. Table tests fix
 * the reading rules and the exact CRLF text that writing and deleting render. Further tests cover
 * the inclusive size limit, paths that are no readable file, and permission and full-disk failures
 * that must leave the old file as it was. The last test checks that a save and the clean-up at
 * start both remove what a killed save left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/SaveLeftovers.h"
#include "files/IniFile.h"
#include "support/OrdinaryUser.h"
#include "support/TempFolder.h"

using namespace std::string_literals;

namespace {

// Each test gets its own temporary folder; Load writes the text to Test.ini and opens it by path,
// so every case goes through the file route.
class IniFileTest : public ::testing::Test {
protected:
    TMemIniFile Load(const std::string& text)
    {
        Folder.Write("Test.ini", text);
        return TMemIniFile(Folder.PathOf("Test.ini"));
    }

    TTempFolder Folder;
};

} // namespace

TEST_F(IniFileTest, ReadingTable)
{
    // Names match in any case and the first match wins; values lose surrounding blanks and tabs
    // but keep inner ones, as in "6 , 0". A byte-order mark is skipped once and only at the very
    // start, so a second or half one turns the header line into plain text.
    struct Case {
        const char* what;
        std::string text;
        const char* section;
        const char* key;
        const char* expected; // "<none>" is the default handed in
    } cases[] = {
        {"plain", "[Settings]\r\nValues=6,-1\r\n", "Settings", "Values", "6,-1"},
        {"LF line ends", "[Settings]\nValues=6\n", "Settings", "Values", "6"},
        {"CR line ends", "[Settings]\rValues=6\r", "Settings", "Values", "6"},
        {"no final line end", "[Settings]\r\nValues=6", "Settings", "Values", "6"},
        {"blanks around =", "[Settings]\n  Values  =   6 , 0  \n", "Settings", "Values", "6 , 0"},
        {"tabs and blanks", "\t[ Settings ]\t\n\tValues\t=\t6\t\n", "Settings", "Values", "6"},
        {"key in another case", "[settings]\nVALUES=7\n", "Settings", "Values", "7"},
        {"empty value", "[Settings]\nValues=\n", "Settings", "Values", ""},
        {"value holds =", "[Settings]\nValues=a=b\n", "Settings", "Values", "a=b"},
        {"missing key", "[Settings]\nOther=1\n", "Settings", "Values", "<none>"},
        {"missing section", "[Other]\nValues=1\n", "Settings", "Values", "<none>"},
        {"key before any section", "Values=1\n[Settings]\n", "Settings", "Values", "<none>"},
        {"commented out", "[Settings]\n;Values=1\n  ; Values=2\n", "Settings", "Values", "<none>"},
        {"first of two keys", "[Settings]\nValues=1\nValues=2\n", "Settings", "Values", "1"},
        {"first of two sections", "[Settings]\nValues=1\n[Settings]\nValues=2\n", "Settings", "Values", "1"},
        {"key in the other section", "[A]\nValues=1\n[Settings]\nx=2\n", "Settings", "Values", "<none>"},
        {"line without =", "[Settings]\nValues\n", "Settings", "Values", "<none>"},
        {"unclosed section", "[Settings\nValues=1\n", "Settings", "Values", "<none>"},
        {"garbage around", "%%%\n[Settings]\n@@@ ###\nValues=3\n]][[\n", "Settings", "Values", "3"},
        {"binary bytes", "\0\xFF\x01\n[Settings]\n\x80\0\x7F\nValues=4\0\n\xFE"s, "Settings", "Values", "4"},
        {"empty file", "", "Settings", "Values", "<none>"},
        {"byte-order mark first", "\xEF\xBB\xBF[Settings]\r\nValues=6\r\n", "Settings", "Values", "6"},
        {"byte-order mark before blanks", "\xEF\xBB\xBF \r\n[Settings]\nValues=6", "Settings", "Values", "6"},
        {"byte-order mark alone", "\xEF\xBB\xBF", "Settings", "Values", "<none>"},
        {"two byte-order marks: the second is text", "\xEF\xBB\xBF\xEF\xBB\xBF[Settings]\nValues=6\n", "Settings",
         "Values", "<none>"},
        {"byte-order mark later is text", "[Other]\n\xEF\xBB\xBF[Settings]\nValues=6\n", "Settings", "Values",
         "<none>"},
        {"half a byte-order mark", "\xEF\xBB[Settings]\nValues=6\n", "Settings", "Values", "<none>"},
    };
    // Each case is checked three ways: ReadString, ValueExists (true exactly when the expected
    // value is not the sentinel), and FromText on the same text, so loading a file and parsing
    // text must agree.
    for (const Case& c : cases) {
        const TMemIniFile ini = Load(c.text);
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<none>"), c.expected) << c.what;
        EXPECT_EQ(ini.ValueExists(c.section, c.key), std::string(c.expected) != "<none>") << c.what;
        EXPECT_EQ(TMemIniFile::FromText(c.text).ReadString(c.section, c.key, "<none>"), c.expected)
            << c.what << ", from text";
    }
}

// A FromText image has no path, so UpdateFile throws; Text still renders it with CRLF line ends
// and a blank line after every section.
TEST_F(IniFileTest, ImageFromTextBelongsToNoFile)
{
    TMemIniFile ini = TMemIniFile::FromText("[Other]\nA=1\n");
    ini.WriteString("Settings", "Values", "1");
    EXPECT_EQ(ini.Text(), "[Other]\r\nA=1\r\n\r\n[Settings]\r\nValues=1\r\n\r\n");
    EXPECT_THROW(ini.UpdateFile(), EIniFileError);
}

TEST_F(IniFileTest, WritingTable)
{
    // Rendering normalises: keys become name=value without blanks, comments, blank lines and lines
    // before the first section drop out, a replaced key takes the spelling passed in, and a
    // section keeps its own.
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    } cases[] = {
        {"new file", "", "[Settings]\r\nValues=X\r\n\r\n"},
        {"key replaced in place, spelled anew",
         "[Settings]\nA=1\nVALUES=old\nB=2\n", "[Settings]\r\nA=1\r\nValues=X\r\nB=2\r\n\r\n"},
        {"key appended to its section",
         "[Settings]\nA=1\n[Other]\nB=2\n", "[Settings]\r\nA=1\r\nValues=X\r\n\r\n[Other]\r\nB=2\r\n\r\n"},
        {"section appended at the end",
         "[Other]\nB = 2\n", "[Other]\r\nB=2\r\n\r\n[Settings]\r\nValues=X\r\n\r\n"},
        {"comments, blanks and stray lines before sections dropped",
         "stray=1\n; note\n\n[Settings]\n\n; more\nValues=1\n\n",
         "[Settings]\r\nValues=X\r\n\r\n"},
        {"section name keeps its spelling",
         "[settings]\nvalues=1\n", "[settings]\r\nValues=X\r\n\r\n"},
        {"line without = survives", "[Settings]\nloose words\n", "[Settings]\r\nloose words\r\nValues=X\r\n\r\n"},
        {"empty section survives", "[Empty]\n[Settings]\n", "[Empty]\r\n\r\n[Settings]\r\nValues=X\r\n\r\n"},
        {"only the first of two keys", "[Settings]\nValues=1\nValues=2\n", "[Settings]\r\nValues=X\r\nValues=2\r\n\r\n"},
        {"byte-order mark not written back", "\xEF\xBB\xBF[Settings]\r\nValues=1\r\n[Other]\r\nB=2\r\n",
         "[Settings]\r\nValues=X\r\n\r\n[Other]\r\nB=2\r\n\r\n"},
    };
    // Both the rendered image and the file written by UpdateFile are compared with the same text,
    // so they must be identical.
    for (const Case& c : cases) {
        TMemIniFile ini = Load(c.before);
        ini.WriteString("Settings", "Values", "X");
        EXPECT_EQ(ini.Text(), c.after) << c.what;
        ini.UpdateFile();
        EXPECT_EQ(Folder.Read("Test.ini"), c.after) << c.what;
    }
}

TEST_F(IniFileTest, DeletingTable)
{
    // Deleting removes every line of the key in the named section, in any case, but only lines
    // with = whose whole name matches; a section emptied of keys keeps its header, and an empty
    // file stays empty.
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    } cases[] = {
        {"key removed, neighbours kept in order", "[Settings]\nA=1\nZoom=2\nB=2\n",
         "[Settings]\r\nA=1\r\nB=2\r\n\r\n"},
        {"names in another case", "[settings]\nZOOM = 2\n", "[settings]\r\n\r\n"},
        {"every line of a doubled key", "[Settings]\nZoom=2\nZoom=3\n", "[Settings]\r\n\r\n"},
        {"same key in another section stays", "[Other]\nZoom=2\n[Settings]\nZoom=3\n",
         "[Other]\r\nZoom=2\r\n\r\n[Settings]\r\n\r\n"},
        {"missing key", "[Settings]\nValues=1\n", "[Settings]\r\nValues=1\r\n\r\n"},
        {"missing section is not made", "[Other]\nA=1\n", "[Other]\r\nA=1\r\n\r\n"},
        {"a line without = is no key", "[Settings]\nZoom\n", "[Settings]\r\nZoom\r\n\r\n"},
        {"key whose name only begins alike", "[Settings]\nZoomed=1\n", "[Settings]\r\nZoomed=1\r\n\r\n"},
        {"empty file", "", ""},
    };
    for (const Case& c : cases) {
        TMemIniFile ini = Load(c.before);
        ini.DeleteKey("Settings", "Zoom");
        EXPECT_EQ(ini.Text(), c.after) << c.what;
        // Whatever the case, the key must read back as missing afterwards.
        EXPECT_EQ(ini.ReadString("Settings", "Zoom", "<none>"), "<none>") << c.what;
    }
}

TEST_F(IniFileTest, MissingFileGivesAnEmptyImageAndIsCreatedOnUpdate)
{
    // A missing file is no error: the image starts empty, nothing is made on disk before
    // UpdateFile, and the save leaves only the one file.
    TMemIniFile ini(Folder.PathOf("Settings.ini"));
    EXPECT_EQ(ini.ReadString("Settings", "Values", "dflt"), "dflt");
    EXPECT_EQ(ini.Text(), "");
    EXPECT_FALSE(Folder.Exists("Settings.ini"));
    ini.WriteString("Settings", "Values", "6,-1,-1,-1,120,80,");
    ini.UpdateFile();
    EXPECT_EQ(Folder.Read("Settings.ini"), "[Settings]\r\nValues=6,-1,-1,-1,120,80,\r\n\r\n");
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"Settings.ini"});
}

TEST_F(IniFileTest, PathWithBlanksAndNonAsciiLetters)
{
    // A folder name with blanks and non-ASCII bytes; the value saved through it must read back
    // from a fresh image.
    const std::string sub = "Spi\xC3\xA9le d\xE2\x80\x99\xC3\xA9t\xC3\xA9 \xE6\xB8\xB8\xE6\x88\x8F";
    ASSERT_TRUE(std::filesystem::create_directory(Folder.Native(sub)));
    const std::string path = Folder.PathOf(sub + "/Settings.ini");
    {
        TMemIniFile ini(path);
        ini.WriteString("Settings", "Values", "5");
        ini.UpdateFile();
    }
    EXPECT_EQ(TMemIniFile(path).ReadString("Settings", "Values", ""), "5");
}

TEST_F(IniFileTest, SizeLimitIsInclusive)
{
    const std::string head = "[Settings]\nValues=9\n;";
    // The head plus MaxFileSize minus its length in padding gives a file of exactly MaxFileSize
    // bytes, which loads; one more byte throws. The padding follows ';', so it is a comment and
    // Values stays readable.
    Folder.Write("Fits.ini", head + std::string(TMemIniFile::MaxFileSize - head.size(), 'x'));
    EXPECT_EQ(TMemIniFile(Folder.PathOf("Fits.ini")).ReadString("Settings", "Values", ""), "9");
    Folder.Write("Over.ini", head + std::string(TMemIniFile::MaxFileSize - head.size() + 1, 'x'));
    EXPECT_THROW(TMemIniFile(Folder.PathOf("Over.ini")), EIniFileError);
}

TEST_F(IniFileTest, VeryLongLinesAreReadInFull)
{
    // Lines of hundreds of KiB must be neither split nor cut; the 600 KiB value must come back
    // whole.
    const std::string longValue(600 * 1024, '7');
    const TMemIniFile ini = Load("[Settings]\nJunk=" + std::string(300 * 1024, '#') + "\nValues=" + longValue + "\n");
    EXPECT_EQ(ini.ReadString("Settings", "Values", ""), longValue);
}

TEST_F(IniFileTest, ThingsThatAreNoFileAreUnreadable)
{
    // A folder, a FIFO and a character device must each throw at construction rather than be read
    // as an empty or endless file.
    ASSERT_TRUE(std::filesystem::create_directory(Folder.Native("Folder.ini")));
    EXPECT_THROW(TMemIniFile(Folder.PathOf("Folder.ini")), EIniFileError);
    // A pipe would block a plain open until a writer comes: it must fail at once instead.
    ASSERT_EQ(mkfifo(Folder.PathOf("Pipe.ini").c_str(), 0600), 0);
    EXPECT_THROW(TMemIniFile(Folder.PathOf("Pipe.ini")), EIniFileError);
    EXPECT_THROW(TMemIniFile("/dev/zero"), EIniFileError);
}

TEST_F(IniFileTest, FileWithoutReadPermissionIsUnreadable)
{
    const TOrdinaryUser player;
    player.Own(Folder.Folder());
    Folder.Write("Locked.ini", "[Settings]\nValues=1\n");
    // Mode 0 leaves no read bit, so run as the player the constructor must throw with exactly the
    // path, a colon and the system's reason.
    ASSERT_EQ(chmod(Folder.PathOf("Locked.ini").c_str(), 0), 0);
    player.Run([&] {
        try {
            TMemIniFile ini(Folder.PathOf("Locked.ini"));
            ADD_FAILURE() << "read a file without read permission";
        } catch (const EIniFileError& e) {
            EXPECT_EQ(std::string(e.what()), Folder.PathOf("Locked.ini") + ": Permission denied");
        }
    });
}

TEST_F(IniFileTest, WriteIntoAFolderWithoutWritePermissionNamesFileAndReason)
{
    const TOrdinaryUser player;
    player.Own(Folder.Folder());
    Folder.Write("Settings.ini", "[Settings]\r\nValues=1\r\n");
    ASSERT_EQ(chmod(Folder.Folder().c_str(), 0555), 0);
    // As the player in a read-only folder the update must fail with an error that starts with the
    // path and gives a reason; the old content must stand and no other file may be left.
    player.Run([&] {
        TMemIniFile ini(Folder.PathOf("Settings.ini"));
        ini.WriteString("Settings", "Values", "2");
        try {
            ini.UpdateFile();
            ADD_FAILURE() << "wrote into a folder without write permission";
        } catch (const EIniFileError& e) {
            const std::string prefix = Folder.PathOf("Settings.ini") + ": ";
            EXPECT_EQ(std::string(e.what()).substr(0, prefix.size()), prefix);
            EXPECT_GT(std::string(e.what()).size(), prefix.size() + 5) << e.what();
        }
    });
    // Write permission is given back before the checks.
    chmod(Folder.Folder().c_str(), 0700);
    EXPECT_EQ(Folder.Read("Settings.ini"), "[Settings]\r\nValues=1\r\n");
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"Settings.ini"});
}

TEST_F(IniFileTest, WriteIntoAFolderThatCannotHoldFilesFails)
{
    Folder.Write("Plain", "not a folder");
    const std::string targets[] = {
        Folder.PathOf("Plain/Settings.ini"), // the folder is a file
        Folder.PathOf("Gone/Settings.ini"),  // the folder does not exist
    };
    // Neither a plain file in the folder's place nor a missing folder may be made or overwritten:
    // each update throws, and Plain stays alone and unchanged.
    for (const std::string& target : targets) {
        TMemIniFile ini(target);
        ini.WriteString("Settings", "Values", "1");
        EXPECT_THROW(ini.UpdateFile(), EIniFileError) << target;
    }
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"Plain"});
    EXPECT_EQ(Folder.Read("Plain"), "not a folder");
}

namespace {

// Lowers the largest file this process may write, as a full disk would stop it, and turns
// the signal that comes with it into a plain write error.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored first, so exceeding the limit makes a write fail with an error instead of
    // ending the process. The old limit and handler are kept for the destructor, only the soft
    // limit is lowered, and Active tells whether setrlimit accepted it.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FPrevious);
        FPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = FPrevious;
        lowered.rlim_cur = bytes;
        FActive = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FPrevious);
        std::signal(SIGXFSZ, FPreviousHandler);
    }
    bool Active() const { return FActive; }

private:
    rlimit FPrevious{};
    void (*FPreviousHandler)(int) = nullptr;
    bool FActive = false;
};

} // namespace

TEST_F(IniFileTest, WriteCutShortByAFullDiskKeepsTheOldFile)
{
    const std::string old = "[Settings]\r\nValues=4,0,-1,0,-4,30,\r\n\r\n";
    Folder.Write("Settings.ini", old);
    TMemIniFile ini(Folder.PathOf("Settings.ini"));
    ini.WriteString("Settings", "Values", "6,-1,-1,-1,120,80,");
    // 4096 bytes of padding make the new image larger than the 1024-byte limit set below, so the
    // write is cut short; the old file must stay byte for byte and no partial file may remain.
    ini.WriteString("Other", "Padding", std::string(4096, 'p'));
    {
        FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.Active());
        EXPECT_THROW(ini.UpdateFile(), EIniFileError);
    }
    EXPECT_EQ(Folder.Read("Settings.ini"), old);
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"Settings.ini"});
    ini.UpdateFile(); // room again: the same image goes through
    EXPECT_EQ(Folder.Read("Settings.ini"), ini.Text());
}

// The game's two calls into the atomic replace: a save and the clean-up at start both remove
// what a killed save left, and nothing of the player's.
TEST_F(IniFileTest, AnUpdateAndTheCleanUpAtStartRemoveOnlyLeftovers)
{
    // Runs once for each path: a save killed after its data was flushed leaves one extra file
    // beside Settings.ini, which either RemoveStaleTemporaries or the next UpdateFile must remove,
    // while ExpectIntact checks that the look-alike files set up beforehand survive.
    for (const bool atStart : {true, false}) {
        const TTempFolder folder;
        folder.Write("Settings.ini", "[Settings]\r\nValues=1\r\n\r\n");
        const TLookAlikes lookAlikes(folder);
        const std::string path = folder.PathOf("Settings.ini");
        TMemIniFile ini(path);
        ini.WriteString("Settings", "Values", "2");
        KillSaveAt(TReplaceStage::rsFlushed, [&] { ini.UpdateFile(); });
        ASSERT_EQ(lookAlikes.Others({"Settings.ini"}).size(), 1u);
        if (atStart) {
            TMemIniFile::RemoveStaleTemporaries(path);
        } else {
            ini.UpdateFile();
        }
        EXPECT_EQ(lookAlikes.Others({"Settings.ini"}), std::vector<std::string>{}) << atStart;
        lookAlikes.ExpectIntact(atStart ? "start" : "update");
        // Cleaning up at start only removes the leftover, so Values stays 1; a completed update
        // writes the new image.
        EXPECT_EQ(folder.Read("Settings.ini"), atStart ? "[Settings]\r\nValues=1\r\n\r\n" : ini.Text());
    }
}
