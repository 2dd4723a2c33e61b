/*
 * Tests ChooseSettingsLocation and UserSettingsFolder against a temporary program folder and home,
 * running the choice as an ordinary user so that folder permissions take effect. The fixture keeps
 * the program folder read-only unless a case opens it, and the destructor opens it again so the
 * temporary folder can be removed. Each case checks both the folder written to and the file read
 * first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "app/SettingsLocation.h"
#include "support/OrdinaryUser.h"
#include "support/TempFolder.h"

// Lets gtest print a location in failure messages.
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
        // Others may enter the temporary root, so the player can reach the folders inside it.
        chmod(Folder.Folder().c_str(), 0755);
        // The player owns the home, so the user folder can be made there.
        Player.Own(Folder.PathOf("Home"));
        LockProgram(true);
    }
    ~SettingsLocationTest() override { LockProgram(false); } // so that the folder can go

    void PutOwnFile() const
    {
        std::filesystem::create_directories(Folder.Native("Home/quillory"));
        Folder.Write("Home/quillory/Settings.ini", "[Settings]\r\nValues=4,0,0,0\r\n");
    }

    // 0555 leaves the folder readable but writable by nobody, its owner included.
    void LockProgram(bool locked) const { chmod(Program().c_str(), locked ? 0555 : 0755); }

    std::string Program() const { return Folder.PathOf("Program/"); }
    std::string User() const { return Folder.PathOf("Home/quillory/"); }

    TTempFolder Folder;
    TOrdinaryUser Player;
};

// Sets an environment variable for one scope.
class TEnvironmentVariable {
public:
    TEnvironmentVariable(const char* name, const std::optional<std::string>& value) : FName(name)
    {
        // Remembers the old value, or that there was none, so the destructor restores exactly
        // that.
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

    const char* FName;
    std::optional<std::string> FOld;
};

} // namespace

TEST_F(SettingsLocationTest, AProgramFolderThePlayerCanWriteKeepsTheSettings)
{
    Player.Own(Program());
    LockProgram(false);
    PutOwnFile();
    Player.Run([&] {
        EXPECT_EQ(ChooseSettingsLocation(Program(), User()), (TSettingsLocation{Program(), Program() + "Settings.ini"}));
    });
    // Choosing creates nothing: the root still holds just the two folders and the program folder
    // stays empty.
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
    // Both files are removed at the end of each case, and the program folder is opened only to
    // write or remove the shipped file.
    for (const Case& c : cases) {
        LockProgram(false);
        if (c.shipped) {
            Folder.Write("Program/Settings.ini", "[Settings]\r\nValues=3,0,0,0\r\n");
        }
        LockProgram(true);
        if (c.own) {
            PutOwnFile();
        }
        // Settings always go home here; the program folder's file is read only when the player has
        // none of their own.
        const TSettingsLocation expected{User(), c.readShipped ? Program() + "Settings.ini" : User() + "Settings.ini"};
        Player.Run([&] { EXPECT_EQ(ChooseSettingsLocation(Program(), User()), expected) << c.what; });
        LockProgram(false);
        std::filesystem::remove(Folder.Native("Program/Settings.ini"));
        std::filesystem::remove_all(Folder.Native("Home/quillory"));
    }
}

TEST_F(SettingsLocationTest, NoProgramFolderToSpeakOf)
{
    // An empty, a relative and a missing program folder each fall back to the player's folder.
    for (const std::string& program : {std::string(), std::string("relative/"), Folder.PathOf("Gone/")}) {
        EXPECT_EQ(ChooseSettingsLocation(program, User()), (TSettingsLocation{User(), User() + "Settings.ini"}))
            << "'" << program << "'";
    }
}

TEST_F(SettingsLocationTest, ThePlayersFolderFollowsTheConfigurationHome)
{
    const std::string home = Folder.PathOf("Home");
    // HOME points into the temporary folder, so the fallback under .config lands there.
    TEnvironmentVariable homeVariable("HOME", home);
    // A set, absolute XDG_CONFIG_HOME is used with or without its trailing separator; an unset,
    // empty or relative one falls back to HOME/.config.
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
        // Reset when the loop body ends, before the next case sets it.
        TEnvironmentVariable configHome("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(UserSettingsFolder(), c.expected) << c.configHome.value_or("unset");
    }
}
