/*
 * Tests how the settings folder and the file to read first are chosen. The settings stay beside
 * the program when the player can write there and no install marker is present. Otherwise they go
 * to the player's folder, and a distributor's Settings.ini beside the program is read only when
 * the player has none. The fixture builds Program and Home in a temporary folder, gives Home to an
 * ordinary user and keeps Program read-only unless a case opens it; checks run as that user
 * through Player.Run. A last test checks that the player's folder follows XDG_CONFIG_HOME when it
 * is absolute, and HOME/.config otherwise.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "storage/SettingsLocation.h"
#include "support/OrdinaryUser.h"
#include "support/TempFolder.h"

// Lets gtest print a location in a failed comparison instead of its raw bytes.
void PrintTo(const TSettingsLocation& location, std::ostream* os)
{
    *os << "{folder " << location.Folder << ", read from " << location.ReadFrom << "}";
}

namespace {

// A program folder and a home for the player, who owns the home but may write in the
// program's folder only when a case says so.
class SettingsLocationTest : public ::testing::Test {
protected:
    SettingsLocationTest()
    {
        std::filesystem::create_directory(Folder.Native("Home"));
        std::filesystem::create_directory(Folder.Native("Program"));
        // Opens the temporary folder to others so the ordinary user can reach Home and Program.
        chmod(Folder.Folder().c_str(), 0755);
        Player.Own(Folder.PathOf("Home"));
        LockProgram(true);
    }
    ~SettingsLocationTest() override { LockProgram(false); } // so that the folder can go

    void PutOwnFile() const
    {
        std::filesystem::create_directories(Folder.Native("Home/quillory"));
        Folder.Write("Home/quillory/Settings.ini", "[Settings]\r\nValues=4,0,0,0\r\n");
    }

    // 0555 keeps the folder readable and enterable but not writable; 0755 lets its owner write.
    void LockProgram(bool locked) const { chmod(Program().c_str(), locked ? 0555 : 0755); }

    std::string Program() const { return Folder.PathOf("Program/"); }
    std::string User() const { return Folder.PathOf("Home/quillory/"); }

    TTempFolder Folder;
    TOrdinaryUser Player;
};

// Sets an environment variable for one scope.
class TEnvironmentVariable {
public:
    // Remembers the current value, or none if unset, and restores it on destruction; a value of
    // none unsets the variable.
    TEnvironmentVariable(const char* name, const std::optional<std::string>& value) : FName(name)
    {
        if (const char* old = std::getenv(name)) {
            FOld = old;
        }
        Set(value);
    }
    ~TEnvironmentVariable() { Set(FOld); }

private:
    void Set(const std::optional<std::string>& value) const
    {
        if (value) {
            setenv(FName, value->c_str(), 1);
        } else {
            unsetenv(FName);
        }
    }

    // Kept as a pointer, so the name must outlive the object; every caller here passes a literal.
    const char* FName;
    std::optional<std::string> FOld;
};

// Everything in `folder`, hidden entries too, sorted.
std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    const QDir dir(QString::fromStdString(folder));
    // Names come back sorted by QDir::Name, so the result compares directly with a sorted list.
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        names.push_back(name.toStdString());
    }
    return names;
}

} // namespace

TEST_F(SettingsLocationTest, AProgramFolderThePlayerCanWriteKeepsTheSettings)
{
    // The player owns the program folder and may write there, so the settings stay beside the
    // program and are read from there, even though the player's own file also exists.
    Player.Own(Program());
    LockProgram(false);
    PutOwnFile();
    Player.Run([&] {
        EXPECT_EQ(ChooseSettingsLocation(Program(), User()), (TSettingsLocation{Program(), Program() + "Settings.ini"}));
    });
    // Choosing writes nothing: no new entry at the top, and none in the program folder.
    EXPECT_EQ(Folder.Names(), (std::vector<std::string>{"Home", "Program"}));
    EXPECT_TRUE(QDir(QString::fromStdString(Program())).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(SettingsLocationTest, AProgramFolderThePlayerCannotWriteSendsThemHome)
{
    struct Case {
        const char* what;
        bool shipped; // a Settings.ini beside the program
        bool own;     // one in the player's folder
        bool readShipped;
    } cases[] = {
        {"first start, nothing anywhere", false, false, false},
        {"first start with a distributor's defaults", true, false, true},
        {"the player's own file wins over the defaults", true, true, false},
        {"the player's own file alone", false, true, false},
    };
    for (const Case& c : cases) {
        // The program folder is opened only to place the shipped file, then closed again before
        // the player looks.
        LockProgram(false);
        if (c.shipped) {
            Folder.Write("Program/Settings.ini", "[Settings]\r\nValues=3,0,0,0\r\n");
        }
        LockProgram(true);
        if (c.own) {
            PutOwnFile();
        }
        // The folder is always the player's; the file read comes from beside the program only when
        // a shipped file exists and the player has none.
        const TSettingsLocation expected{User(), c.readShipped ? Program() + "Settings.ini" : User() + "Settings.ini"};
        Player.Run([&] { EXPECT_EQ(ChooseSettingsLocation(Program(), User()), expected) << c.what; });
        LockProgram(false);
        // Each case starts from neither file.
        std::filesystem::remove(Folder.Native("Program/Settings.ini"));
        std::filesystem::remove_all(Folder.Native("Home/quillory"));
    }
}

// An install marks its folder; whoever runs the game, even root, who can write anywhere,
// then keeps the settings at home and leaves the folder as the install made it.
TEST_F(SettingsLocationTest, AnInstalledFolderIsNeverTheSettingsFolder)
{
    struct Case {
        const char* what;
        bool asPlayer; // otherwise as this process, root when the tests run as root
        bool marker;
        bool shipped; // a distributor's Settings.ini beside the program
        bool beside;  // the settings are kept beside the program
    } cases[] = {
        {"a folder of one's own", true, false, false, true},
        {"a folder of one's own, as root", false, false, false, true},
        {"installed, for a player who may write there", true, true, false, false},
        {"installed, as root", false, true, false, false},
        {"installed with a distributor's defaults, as root", false, true, true, false},
    };
    // The player may write in the program folder in every case, so only the marker and who runs
    // the check decide.
    Player.Own(Program());
    LockProgram(false);
    for (const Case& c : cases) {
        std::vector<std::string> present;
        if (c.marker) {
            Folder.Write("Program/" + InstalledMarkerName, "placed by the install\n");
            present.push_back(InstalledMarkerName);
        }
        if (c.shipped) {
            Folder.Write("Program/Settings.ini", "[Settings]\r\nValues=3,0,0,0\r\n");
            present.push_back("Settings.ini");
        }
        const TSettingsLocation expected =
            c.beside ? TSettingsLocation{Program(), Program() + "Settings.ini"}
                     : TSettingsLocation{User(), (c.shipped ? Program() : User()) + "Settings.ini"};
        const auto check = [&] { EXPECT_EQ(ChooseSettingsLocation(Program(), User()), expected) << c.what; };
        if (c.asPlayer) {
            Player.Run(check);
        } else {
            check();
        }
        // NamesIn returns names sorted, so the expected list is sorted the same way before
        // comparing.
        std::sort(present.begin(), present.end());
        EXPECT_EQ(NamesIn(Program()), present) << c.what << ": the program's folder changed";
        std::filesystem::remove(Folder.Native("Program/" + InstalledMarkerName));
        std::filesystem::remove(Folder.Native("Program/Settings.ini"));
    }
}

TEST_F(SettingsLocationTest, NoProgramFolderToSpeakOf)
{
    // An empty, a relative and a missing program folder all send the settings to the player's
    // folder, with nothing beside the program to read.
    for (const std::string& program : {std::string(), std::string("relative/"), Folder.PathOf("Gone/")}) {
        EXPECT_EQ(ChooseSettingsLocation(program, User()), (TSettingsLocation{User(), User() + "Settings.ini"}))
            << "'" << program << "'";
    }
}

TEST_F(SettingsLocationTest, ThePlayersFolderFollowsTheConfigurationHome)
{
    const std::string home = Folder.PathOf("Home");
    // HOME points into the temporary folder so the fallback path is known.
    TEnvironmentVariable homeVariable("HOME", home);
    // An absolute XDG_CONFIG_HOME, with or without a trailing slash, holds the folder; unset,
    // empty or relative falls back to HOME/.config.
    struct Case {
        std::optional<std::string> configHome;
        std::string expected;
    } cases[] = {
        {home + "/elsewhere", home + "/elsewhere/quillory/"},
        {home + "/elsewhere/", home + "/elsewhere/quillory/"},
        {std::nullopt, home + "/.config/quillory/"},
        {"", home + "/.config/quillory/"},
        {"relative/config", home + "/.config/quillory/"},
    };
    for (const Case& c : cases) {
        TEnvironmentVariable configHome("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(UserSettingsFolder(), c.expected) << c.configHome.value_or("unset");
    }
}
