/*
 * Checks how the game form reads and writes its settings file. The file's Values line holds count,
 * clouds, sound, restore flag, left and top; the tests cover how malformed or out-of-range entries
 * are handled, what the file looks like after closing, and what happens when the file read and the
 * file written differ. Each case opens a form through the fixture's Open, checks it, then destroys
 * it with Form.reset(), which is when the file is written. A derived fixture builds the form with
 * paHidden, for window systems that never report where the window is.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "support/GameFormFixture.h"
#include "desktop/DocumentOpener.h"
#include "window/ZoomControl.h"

namespace {

class GameFormSettingsTest : public GameFormFixture {
protected:
    // The first four Values entries, as the model and the menus see them. The defaulted == lets
    // EXPECT_EQ compare them in one go, and PrintTo makes a failure print readable fields.
    struct TOptions {
        int32_t count;
        bool clouds;
        bool sound;
        bool restore;
        friend bool operator==(const TOptions&, const TOptions&) = default;
        friend void PrintTo(const TOptions& o, std::ostream* out)
        {
            *out << "count " << o.count << ", clouds " << o.clouds << ", sound " << o.sound << ", restore " << o.restore;
        }
    };

    // Reads the live model and form flags. Checks reads the menu's check marks. A case that
    // compares both to the same TOptions catches menus that fall out of step with the model.
    TOptions Options() const
    {
        return {Pattern().FCount, Box().FClouds->FVisible, Box().FSound->FEnabled, Form->FRestorePosition};
    }
    TOptions Checks() const
    {
        return {Pattern().FCount, Item("ShowClouds_MenuItem")->isChecked(), Item("PlaySound_MenuItem")->isChecked(),
                Item("RestorePosition_MenuItem")->isChecked()};
    }
};

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps CR LF bytes exactly as written. A missing or unreadable file yields an
    // empty string, because the stream iterators start out equal.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// In the file, 0 reads as false and -1 or any other number as true, so "4,0,-1,-1" means count 4,
// no clouds, sound on and restore on. An unreadable entry keeps the default for itself and for
// every entry after it: "3,yes,0,0" keeps sound and restore on. A section with another name is
// ignored entirely. Restore 0 leaves the window unmoved even when a position follows.
TEST_F(GameFormSettingsTest, TheFileFoundAtStartIsApplied)
{
    struct Case {
        const char* file; // nullptr: no file at all
        TOptions options;
        bool moved;
        QPoint at;
    } cases[] = {
        {nullptr, {6, true, true, true}, false, {}},
        {"[Settings]\r\nValues=4,0,-1,-1,130,90,\r\n", {4, false, true, true}, true, {130, 90}},
        {"[Settings]\r\nValues=4,-1,0,-1,-20,15,\r\n", {4, true, false, true}, true, {-20, 15}},
        {"[Settings]\r\nValues=5,0,0,0,130,90,\r\n", {5, false, false, false}, false, {}},
        {"[settings]\nVALUES = 99 , TRUE , false , 1 , 50, 60\n", {12, true, false, true}, true, {50, 60}},
        // Qt's geometry cannot hold the ends of the 32-bit range: held at its own bound
        {"[Settings]\r\nValues=6,-1,-1,-1,-2147483648,-2147483648,\r\n", {6, true, true, true}, true,
         {-16777215, -16777215}},
        {"[Settings]\r\nValues=1,0,0,-1,2147483647,2147483647,\r\n", {1, false, false, true}, true,
         {16777215, 16777215}},
        {"[Settings]\r\nValues=3,yes,0,0\r\n", {3, true, true, true}, false, {}},
        {"[Other]\r\nValues=2,0,0,0\r\n", {6, true, true, true}, false, {}},
    };
    for (const Case& c : cases) {
        const std::string what = c.file != nullptr ? c.file : "no file";
        // A fresh folder for each case, so no case sees the file an earlier case saved.
        TTempFolder folder;
        if (c.file != nullptr) {
            folder.Write("Settings.ini", c.file);
        }
        Open(folder.Folder());
        EXPECT_EQ(Options(), c.options) << what;
        EXPECT_EQ(Checks(), c.options) << what;
        // WA_Moved is set only when the form placed itself from the file, so the cases that are
        // not moved leave placement to the system.
        EXPECT_EQ(Form->testAttribute(Qt::WA_Moved), c.moved) << what;
        if (c.moved) {
            EXPECT_EQ(Form->pos(), c.at) << what;
        }
        EXPECT_EQ(State(), gsTitle) << what;
        // Destroying the form before the folder goes out of scope lets the save at close land in
        // this case's folder.
        Form.reset();
    }
}

// Each expected file ends with a trailing comma after the top and a blank line. The position is
// written even when Restore Position has been turned off.
TEST_F(GameFormSettingsTest, ClosingWritesTheOptionsAndTheFramePosition)
{
    struct Case {
        std::function<void()> change;
        QPoint at;
        const char* file;
    } cases[] = {
        {[] {}, {120, 80}, "[Settings]\r\nValues=6,-1,-1,-1,120,80,\r\n\r\n"},
        {[this] {
             Prompter.Answers.push_back("4");
             Click("RectangleCount_MenuItem");
             Click("ShowClouds_MenuItem");
             Click("RestorePosition_MenuItem");
         },
         {-4, 30},
         "[Settings]\r\nValues=4,0,-1,0,-4,30,\r\n\r\n"},
        {[this] {
             Click("PlaySound_MenuItem");
             Click("New_MenuItem"); // a game in progress is no option
         },
         {0, 0},
         "[Settings]\r\nValues=6,-1,0,-1,0,0,\r\n\r\n"},
    };
    for (const Case& c : cases) {
        TTempFolder folder;
        Open(folder.Folder());
        c.change();
        // Moved after the change so that the saved top-left corner is exactly this point.
        Form->move(c.at);
        Form.reset();
        EXPECT_EQ(folder.Read("Settings.ini"), c.file);
        // Only the settings file may remain, so a save must leave no temporary file behind.
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"Settings.ini"});
    }
}

TEST_F(GameFormSettingsTest, TheNextStartFindsTheWindowWhereItWas)
{
    Open();
    Prompter.Answers.push_back("9");
    Click("RectangleCount_MenuItem");
    Click("PlaySound_MenuItem");
    // Showing the window and processing events lets the window system settle the position. The
    // test then uses the position read back, not the requested 210,140.
    Form->show();
    Form->move(210, 140);
    QApplication::processEvents();
    const QPoint at = Form->pos();
    Form.reset();

    Open();
    // Count 9 comes from the answer given to the dialog, and sound is off because Play Sound was
    // clicked once.
    EXPECT_EQ(Options(), (TOptions{9, true, false, true}));
    EXPECT_EQ(Form->pos(), at);
    // Showing the window on the second start must not shift it from the restored point.
    Form->show();
    QApplication::processEvents();
    EXPECT_EQ(Form->pos(), at);
}

TEST_F(GameFormSettingsTest, OtherContentOfTheFileSurvives)
{
    Folder.Write("Settings.ini", "; mine\r\n[Window]\r\nTheme=dark\r\n[Settings]\r\nvalues=3,0,0,0\r\nExtra=1\r\n");
    Open();
    EXPECT_EQ(Pattern().FCount, 3);
    Form->move(7, 8);
    Form.reset();
    // The comment line is not carried over, [Window] and its entry stay ahead, and a blank line
    // now separates the sections. The key is written back as "Values", Extra=1 stays after it, and
    // the position 7,8 is appended even though restore is 0.
    EXPECT_EQ(Folder.Read("Settings.ini"),
              "[Window]\r\nTheme=dark\r\n\r\n[Settings]\r\nValues=3,0,0,0,7,8,\r\nExtra=1\r\n\r\n");
}

TEST_F(GameFormSettingsTest, AFolderWithSpacesAndOtherScripts)
{
    // A folder name with spaces and non-ASCII UTF-8 characters, to check that paths pass through
    // reading, help and saving unchanged.
    const std::string name = "Mein Spiel \xC3\xA4\xC3\xB6 \xE6\xB8\xB8\xE6\x88\x8F";
    ASSERT_TRUE(std::filesystem::create_directory(Folder.Native(name)));
    const std::filesystem::path file = Folder.Native(name + "/Settings.ini");
    std::ofstream(file, std::ios::binary) << "[Settings]\r\nValues=2,0,0,0\r\n";

    // Open takes the folder with a trailing slash, and the help path in the message is built from
    // it.
    const std::string folder = Folder.PathOf(name) + "/";
    Open(folder);
    EXPECT_EQ(Pattern().FCount, 2);
    EXPECT_FALSE(Box().FClouds->FVisible);

    // The first of the two expected messages is the help question, the second the failure naming
    // the full path.
    UseRealOpener(); // the real one, with no help file there
    Click("Help2_MenuItem");
    ASSERT_EQ(Prompter.Messages.size(), 2u);
    EXPECT_EQ(Prompter.Messages[1].Text, "Failed to open help file: " + folder + "Help/index.html");

    Form->move(11, 12);
    Form.reset();
    EXPECT_EQ(ReadFile(file), "[Settings]\r\nValues=2,0,0,0,11,12,\r\n\r\n");
}

TEST_F(GameFormSettingsTest, OnlyALeftEdgeLeavesTheTopWhereTheSystemPutsIt)
{
    const auto shownAt = [this](const char* file) {
        TTempFolder folder;
        if (file != nullptr) {
            folder.Write("Settings.ini", file);
        }
        Open(folder.Folder());
        Form->show();
        QApplication::processEvents();
        const QPoint at = Form->pos();
        Form.reset();
        return at;
    };
    // Headless, the system puts new windows at the top of the screen; under a window system
    // (the real-window test) it does not, and a forced top of 0 shows.
    const QPoint system = shownAt(nullptr);
    // Only five entries: the left edge 50 applies and the top stays at the y the system gave a
    // window opened with no file.
    EXPECT_EQ(shownAt("[Settings]\r\nValues=6,-1,-1,-1,50\r\n"), QPoint(50, system.y()));
    // An unreadable top is treated like a missing one.
    EXPECT_EQ(shownAt("[Settings]\r\nValues=6,-1,-1,-1,50,x,\r\n"), QPoint(50, system.y()));
}

TEST_F(GameFormSettingsTest, SettingsKeptAwayFromTheProgram)
{
    Folder.Write("Settings.ini", "[Settings]\r\nValues=3,0,-1,-1,40,50,\r\n");
    const std::string home = Folder.PathOf("home/quillory/");
    // The location holds the folder written to and the file read from. Here the file is read
    // beside the program and written under home.
    Open(TSettingsLocation{home, Folder.PathOf("Settings.ini")});
    EXPECT_EQ(Pattern().FCount, 3);
    EXPECT_EQ(Form->pos(), QPoint(40, 50));
    Click("PlaySound_MenuItem");
    Form->move(41, 51);
    Form.reset();
    EXPECT_EQ(Folder.Read("home/quillory/Settings.ini"), "[Settings]\r\nValues=3,0,0,-1,41,51,\r\n\r\n");
    // The file that was read is left byte for byte as it was.
    EXPECT_EQ(Folder.Read("Settings.ini"), "[Settings]\r\nValues=3,0,-1,-1,40,50,\r\n");

    // Reading from the home copy shows the sound setting saved there.
    Open(TSettingsLocation{home, home + "Settings.ini"}); // the next start reads the player's own
    EXPECT_FALSE(Box().FSound->FEnabled);
}

TEST_F(GameFormSettingsTest, ASaveThatFailsSaysSoOnceAndNothingElse)
{
    // A plain file where a folder would be, so creating the folder for the save must fail.
    Folder.Write("Plain", "not a folder");
    const std::string file = Folder.PathOf("Plain/quillory/Settings.ini");
    Open(TSettingsLocation{Folder.PathOf("Plain/quillory/"), file});
    Click("ShowClouds_MenuItem");
    testing::internal::CaptureStderr();
    Form.reset();
    const std::string said = testing::internal::GetCapturedStderr();
    // rfind with position 0 tests that the text starts with this prefix. The system's reason
    // follows the path.
    EXPECT_EQ(said.rfind("Quillory: cannot save settings: " + file + ": ", 0), 0u) << said;
    // The only newline is the last character, so the failure is one line on stderr.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    EXPECT_TRUE(Prompter.Messages.empty());
    // The failed save creates no folder and changes nothing else.
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"Plain"});
}

TEST_F(GameFormSettingsTest, LeftoversOfAnInterruptedSaveGoAtTheNextStart)
{
    Folder.Write("Settings.ini", "[Settings]\r\nValues=5,0,0,0\r\n");
    // A half-written temporary save left by an interrupted run, which the next start must delete.
    Folder.Write(".Settings.ini.quillory-save.k3Jx9QaB", "[Settings]\r\nValu");
    // The player's own files, however close their names come.
    const std::vector<std::string> players = {"Settings.ini.backup", "Settings.ini.k3Jx9Q", "Settings.ini.old",
                                              "Settings.ini.old123", "Statistics.ini.abc123"};
    for (const std::string& name : players) {
        Folder.Write(name, "kept");
    }
    Open();
    EXPECT_EQ(Pattern().FCount, 5);
    std::vector<std::string> expected = players;
    expected.insert(expected.begin(), "Settings.ini");
    // Only the leftover is gone; every file the player made, even one whose name shares its
    // prefix, is still there and unchanged.
    EXPECT_EQ(Folder.Names(), expected);
    for (const std::string& name : players) {
        EXPECT_EQ(Folder.Read(name), "kept") << name;
    }
}

// A position at the ends of the 32-bit range must go through showing the window, the zoom's
// fit check and saving without overflow; the sanitizer build stops at the first one.
TEST_F(GameFormSettingsTest, ExtremePositionsGoThroughAWholeRun)
{
    // Both ends of the 32-bit range, and one mixed case, for left and top.
    for (const char* at : {"2147483647,2147483647", "-2147483648,-2147483648", "2147483647,-2147483648"}) {
        TTempFolder folder;
        folder.Write("Settings.ini", std::string("[Settings]\r\nValues=6,-1,-1,-1,") + at + ",\r\nZoom=2\r\n");
        Open(folder.Folder());
        Form->show();
        QApplication::processEvents();
        // Emitting aboutToShow makes the zoom menu update which levels it offers before Zoom2 is
        // clicked.
        emit Find<QMenu>("Zoom_MenuItem")->aboutToShow();
        Click("Zoom2_MenuItem");
        const QRect frame = Form->frameGeometry();
        // 16777215 is Qt's largest widget coordinate (QWIDGETSIZE_MAX), so the frame must stay
        // within it on both sides.
        EXPECT_LE(std::abs(frame.left()), 16777215) << at;
        EXPECT_LE(std::abs(frame.top()), 16777215) << at;
        Form.reset();
        const std::string saved = folder.Read("Settings.ini");
        // Only the first four entries are pinned, since the saved position depends on where the
        // clamped window ended up.
        EXPECT_EQ(saved.rfind("[Settings]\r\nValues=6,-1,-1,-1,", 0), 0u) << saved;
    }
}

namespace {

// The window system hides where the window is, as Wayland does.
class GameFormHiddenPositionTest : public GameFormSettingsTest {
protected:
    void OpenHidden(const TTempFolder& folder)
    {
        // Builds the form directly so it can pass paHidden, using the settings location that
        // ChooseSettingsLocation picks for the folder.
        Open(std::make_unique<TGameForm>(nullptr, folder.Folder(), ChooseSettingsLocation(folder.Folder()), paHidden));
    }
};

} // namespace

// With a hidden position, the left and top entries are written back as they were read. That holds
// for text that does not parse, such as "$50", and for values the window never used. Only
// surrounding spaces are dropped: " -0x10" becomes "-0x10". A missing top comes back empty, and
// with no position entries at all both are written empty. The clouds toggle flips -1 to 0 and 0 to
// -1 to show that the other entries are still written from the model.
TEST_F(GameFormHiddenPositionTest, ThePositionEntriesGoBackAsTheyStood)
{
    struct Case {
        const char* file; // nullptr: no file
        const char* saved;
    } cases[] = {
        {"[Settings]\r\nValues=6,-1,-1,-1,120,80,\r\n", "6,0,-1,-1,120,80,"},
        {"[Settings]\r\nValues=6,-1,-1,0,120,80,\r\n", "6,0,-1,0,120,80,"}, // not read, kept all the same
        {"[Settings]\r\nValues=3,-1,0,-1,$50, -0x10\r\n", "3,0,0,-1,$50,-0x10,"},
        {"[Settings]\r\nValues=6,-1,-1,-1,2147483647,-2147483648,\r\n", "6,0,-1,-1,2147483647,-2147483648,"},
        {"[Settings]\r\nValues=6,-1,-1,-1,77\r\n", "6,0,-1,-1,77,,"},
        {"[Settings]\r\nValues=6,-1,-1,-1,x,y,\r\n", "6,0,-1,-1,x,y,"},
        {"[Settings]\r\nValues=5,0,0,0\r\n", "5,-1,0,0,,,"},
        {nullptr, "6,0,-1,-1,,,"}, // a made-up position would move the window the next time
    };
    for (const Case& c : cases) {
        const std::string what = c.file != nullptr ? c.file : "no file";
        TTempFolder folder;
        if (c.file != nullptr) {
            folder.Write("Settings.ini", c.file);
        }
        OpenHidden(folder);
        // The form never places itself when the window system hides the position.
        EXPECT_FALSE(Form->testAttribute(Qt::WA_Moved)) << what;
        Click("ShowClouds_MenuItem");
        Form->move(-3, -30); // what Qt makes up where it cannot know
        Form.reset();
        EXPECT_EQ(folder.Read("Settings.ini"), std::string("[Settings]\r\nValues=") + c.saved + "\r\n\r\n") << what;
    }
}

// The available area is 1400x1100, so at 900,700 a window at twice the size would not fit; a shown
// window would be moved back in. Under paHidden the zoom must not move the window, and the saved
// entries keep 900,700 with Zoom=2 added.
TEST_F(GameFormHiddenPositionTest, ZoomingNeitherMovesTheWindowNorChangesTheEntries)
{
    TTempFolder folder;
    folder.Write("Settings.ini", "[Settings]\r\nValues=6,-1,-1,-1,900,700,\r\n");
    OpenHidden(folder);
    Form->FZoom->FAvailableArea = [] { return QRect(0, 0, 1400, 1100); };
    ShowActive();
    // Where Qt believes the window is; shown, a window there would be moved back in at 2x.
    Form->move(900, 700);
    Click("Zoom2_MenuItem");
    EXPECT_EQ(Box().Zoom(), 2);
    EXPECT_EQ(Form->pos(), QPoint(900, 700));
    Form.reset();
    EXPECT_EQ(folder.Read("Settings.ini"), "[Settings]\r\nValues=6,-1,-1,-1,900,700,\r\nZoom=2\r\n\r\n");
}

TEST_F(GameFormHiddenPositionTest, TheEntriesComeFromTheFileReadAndGoToTheFileWritten)
{
    Folder.Write("Settings.ini", "[Settings]\r\nValues=3,0,-1,-1,40,50,\r\n");
    const std::string home = Folder.PathOf("home/quillory/");
    Open(std::make_unique<TGameForm>(nullptr, Folder.Folder(), TSettingsLocation{home, Folder.PathOf("Settings.ini")},
                                     paHidden));
    // The position read from the file in the program folder is kept only as saved entries, not
    // used to place the window.
    EXPECT_FALSE(Form->testAttribute(Qt::WA_Moved));
    Form.reset();
    // The written file under home carries the read entries unchanged, and the read file stays as
    // it was.
    EXPECT_EQ(Folder.Read("home/quillory/Settings.ini"), "[Settings]\r\nValues=3,0,-1,-1,40,50,\r\n\r\n");
    EXPECT_EQ(Folder.Read("Settings.ini"), "[Settings]\r\nValues=3,0,-1,-1,40,50,\r\n");
}
