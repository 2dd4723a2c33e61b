/*
 * Tests TStatisticsStore, which saves per-count game statistics to an INI file and loads them
 * back: the round trip, creating missing folders, reading damaged values as zeros, leaving a
 * missing file uncreated, and reporting a failed write as one line on stderr. Loaded seeds count 6
 * with nines before each load, so a test can see that Load replaces what the statistics already
 * held.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/StatisticsStore.h"
#include "support/TempFolder.h"

namespace {

class StatisticsStoreTest : public ::testing::Test {
protected:
    std::string Path() const { return Folder.PathOf("Statistics.ini"); }
    TGameStatistics Loaded() const
    {
        TGameStatistics statistics;
        // A Load that skipped absent or unreadable sections would leave these nines, and the zero
        // checks below would fail.
        statistics.For(6) = {9, {9, 9, 9, 9, 9}, 9, 9}; // must all be replaced
        TStatisticsStore(Path()).Load(statistics);
        return statistics;
    }

    // Each test gets its own temporary folder, so files from one test never reach another.
    TTempFolder Folder;
};

} // namespace

TEST_F(StatisticsStoreTest, WritesOneSectionPerCountAndReadsItBack)
{
    TGameStatistics statistics;
    statistics.For(1) = {5, {1, 2, 0, 0, 1}, 0, 3};
    statistics.For(6) = {12, {7, 0, 1, 0, 0}, 2, 4};
    ASSERT_TRUE(TStatisticsStore(Path()).Save(statistics));

    const std::string text = Folder.Read("Statistics.ini");
    // Sections are named "<count> Rectangles", lines end in CRLF, and the keys come in the order
    // Played, SolvedAtTry, CurrentStreak, BestStreak.
    EXPECT_NE(text.find("[1 Rectangles]\r\nPlayed=5\r\nSolvedAtTry=1,2,0,0,1\r\nCurrentStreak=0\r\nBestStreak=3\r\n"),
              std::string::npos)
        << text;
    // Count 12 was never set, yet its section is still written with zeros.
    EXPECT_NE(text.find("[12 Rectangles]\r\nPlayed=0\r\nSolvedAtTry=0,0,0,0,0\r\n"), std::string::npos) << text;
    // Only one name in the folder, so no extra file remains after Save.
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"Statistics.ini"}) << "no temporary file left";

    const TGameStatistics loaded = Loaded();
    // All counts 1 through 12 are compared, including those left at their defaults.
    for (int32_t count = 1; count <= 12; ++count) {
        EXPECT_EQ(loaded.For(count), statistics.For(count)) << count;
    }
}

// The per-user settings folder may not exist before the first try ends.
TEST_F(StatisticsStoreTest, SavingCreatesTheMissingFolders)
{
    const std::string path = Folder.PathOf("config/quillory/Statistics.ini");
    TGameStatistics statistics;
    statistics.For(3) = {1, {1, 0, 0, 0, 0}, 1, 1};
    ASSERT_TRUE(TStatisticsStore(path).Save(statistics));

    TGameStatistics loaded;
    TStatisticsStore(path).Load(loaded);
    EXPECT_EQ(loaded.For(3), statistics.For(3));
}

TEST_F(StatisticsStoreTest, WhatCannotBeReadStartsFromZero)
{
    Folder.Write("Statistics.ini",
                 "; kept by hand\r\n[Notes]\r\nmine=yes\r\n"
                 "[6 rectangles]\r\nPlayed=x\r\nSolvedAtTry=1,2,3\r\nCurrentStreak=-4\r\nBestStreak=7\r\n"
                 "[7 Rectangles]\r\nPlayed=3\r\nSolvedAtTry=1,two,0,0,1\r\nCurrentStreak=99999999999\r\n"
                 "[8 Rectangles]\r\nPlayed= 2\r\nSolvedAtTry=\r\n");
    const TGameStatistics loaded = Loaded();
    // The lower-case section name is still matched, as BestStreak 7 shows; the non-number, the
    // three-item list and the negative streak each fall back to zero on their own.
    EXPECT_EQ(loaded.For(6), (TCountStatistics{0, {0, 0, 0, 0, 0}, 0, 7}));
    // The unreadable list item zeroes only that item, and a streak too large for the field reads
    // as zero.
    EXPECT_EQ(loaded.For(7), (TCountStatistics{3, {1, 0, 0, 0, 1}, 0, 0}));
    // A space before the number is accepted, and an empty list gives the default.
    EXPECT_EQ(loaded.For(8), (TCountStatistics{2, {}, 0, 0}));
    EXPECT_EQ(loaded.For(1), TCountStatistics{});

    // Writing keeps what else the file holds.
    ASSERT_TRUE(TStatisticsStore(Path()).Save(loaded));
    EXPECT_NE(Folder.Read("Statistics.ini").find("[Notes]\r\nmine=yes\r\n"), std::string::npos);
}

TEST_F(StatisticsStoreTest, AMissingOrUnreadableFileGivesZeros)
{
    // With no file, count 6's nines are replaced by zeros.
    EXPECT_EQ(Loaded().For(6), TCountStatistics{});
    EXPECT_FALSE(Folder.Exists("Statistics.ini")) << "reading creates nothing";

    // A directory at the file's path cannot be read as a file; Load still gives zeros.
    std::filesystem::create_directory(Folder.Native("Statistics.ini"));
    EXPECT_EQ(Loaded().For(6), TCountStatistics{});
}

TEST_F(StatisticsStoreTest, AFailedWriteSaysSoInOneLineAndThrowsNothing)
{
    // A directory where the file should go makes the write fail.
    std::filesystem::create_directory(Folder.Native("Statistics.ini"));
    TGameStatistics statistics;
    statistics.For(3).Played = 1;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(TStatisticsStore(Path()).Save(statistics));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(Path()), std::string::npos) << said;
    // The message names the path and is exactly one line.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    // A folder that cannot be made: its name is taken by a plain file.
    Folder.Write("taken", "");
    // The plain file "taken" stands where a folder is needed, so the folder cannot be created.
    const std::string missingFolder = Folder.PathOf("taken/Statistics.ini");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(TStatisticsStore(missingFolder).Save(statistics));
    const std::string reason = testing::internal::GetCapturedStderr();
    // The file, then after the last colon a reason that is not empty.
    EXPECT_NE(reason.find(missingFolder), std::string::npos) << reason;
    const size_t colon = reason.rfind(": ");
    ASSERT_NE(colon, std::string::npos) << reason;
    // Longer than colon + 3 leaves room for ": ", at least one character of reason and the
    // newline.
    EXPECT_GT(reason.size(), colon + 3) << reason;
    EXPECT_EQ(std::count(reason.begin(), reason.end(), '\n'), 1) << reason;
}
