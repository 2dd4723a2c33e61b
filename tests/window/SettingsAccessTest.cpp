#include <gtest/gtest.h>

#include <string>

#include "support/FileWatch.h"
#include "support/GameFormFixture.h"
#include "window/ZoomControl.h"

namespace {

class SettingsAccessTest : public GameFormFixture {
protected:
    void ZoomTo(const char* item) const
    {
        Form->FZoom->FAvailableArea = [] { return QRect(0, 0, 4000, 3000); };
        emit Find<QMenu>("Zoom_MenuItem")->aboutToShow(); // the items follow the screen
        Click(item);
    }
};

} // namespace

// The file is read once at start and once more at the end, so that what another program
// wrote there meanwhile survives, and replaced once, whatever the zoom asks of it.
TEST_F(SettingsAccessTest, ARunReadsTheFileTwiceAndReplacesItOnce)
{
    const std::string values = "[Settings]\r\nValues=6,-1,-1,-1,120,80,\r\n";
    struct Case {
        const char* what;
        const char* file; // nullptr: no file
        const char* zoomTo; // nullptr: the zoom is left alone
        const char* saved;
        int reads; // a missing file is never opened
    } cases[] = {
        {"never zoomed", "", nullptr, "\r\n", 2},
        {"zoomed before", "Zoom=3\r\n", nullptr, "Zoom=3\r\n\r\n", 2},
        {"zoomed now", "", "Zoom2_MenuItem", "Zoom=2\r\n\r\n", 2},
        {"zoom changed", "Zoom=3\r\n", "Zoom4_MenuItem", "Zoom=4\r\n\r\n", 2},
        {"zoom back at 1x", "Zoom=3\r\n", "Zoom1_MenuItem", "\r\n", 2},
        {"a first run", nullptr, "Zoom2_MenuItem", "Zoom=2\r\n\r\n", 0},
    };
    for (const Case& c : cases) {
        TTempFolder folder;
        if (c.file != nullptr) {
            folder.Write("Settings.ini", values + c.file);
        }
        TFileWatch watch(folder.Folder(), "Settings.ini");
        Open(folder.Folder());
        if (c.zoomTo != nullptr) {
            ZoomTo(c.zoomTo);
        }
        Form->move(120, 80);
        Form.reset();
        EXPECT_EQ(watch.Counts(), (TFileWatch::TCounts{c.reads, 1, 0})) << c.what;
        EXPECT_EQ(folder.Read("Settings.ini"), values + c.saved) << c.what;
    }
}

TEST_F(SettingsAccessTest, AZoomedSaveThatFailsSaysSoOnce)
{
    Folder.Write("Plain", "not a folder");
    const std::string file = Folder.PathOf("Plain/quillory/Settings.ini");
    Open(TSettingsLocation{Folder.PathOf("Plain/quillory/"), file});
    ZoomTo("Zoom3_MenuItem");
    testing::internal::CaptureStderr();
    Form.reset();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("Quillory: cannot save settings: " + file + ": ", 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"Plain"});
}
