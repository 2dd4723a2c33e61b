#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "files/FileLock.h"
#include "files/IniFile.h"
#include "files/ReplaceTemporary.h"
#include "storage/StatisticsStore.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"

namespace {

using namespace std::chrono_literals;

using TEntries = std::vector<TCountedPatterns::TEntry>;

class StatisticsStoreTest : public ::testing::Test {
protected:
    std::string Path() const { return Folder.PathOf("Statistics.ini"); }
    TGameStatistics Loaded() const
    {
        TGameStatistics statistics;
        statistics.For(6) = {9, {9, 9, 9, 9, 9}, 9, 9}; // must all be replaced
        statistics.Patterns(6).Add(9, true);
        TStatisticsStore(Path()).Load(statistics);
        return statistics;
    }
    // Puts `statistics` in place of what the file held.
    bool Store(const TGameStatistics& statistics, std::chrono::milliseconds patience = 2000ms) const
    {
        return TStatisticsStore(Path(), patience).Update([&](TGameStatistics& held) { held = statistics; }).has_value();
    }
    TEntries PatternsRead(const std::string& list) const
    {
        Folder.Write("Statistics.ini", "[6 Rectangles]\r\nPatterns=" + list + "\r\n");
        return Loaded().Patterns(6).Entries();
    }

    TTempFolder Folder;
};

std::string Lines(int count)
{
    return "[" + StatisticsSection(count) + "]\r\n";
}

// Every third pattern is missed at its first try and solved at its second.
bool MissedFirst(uint64_t key)
{
    return key % 3 == 0;
}

// The tries one copy of the game ends for `key`, its pattern being its own serial.
std::vector<TEndedTry> TriesOf(uint64_t key)
{
    if (MissedFirst(key)) {
        return {{key, 6, key, 1, 1}, {key, 6, key, 2, 0}};
    }
    return {{key, 6, key, 1, 0}};
}

// A writer is the test program itself, started afresh: a forked copy of this process would
// inherit locks that its other threads held, and could hang on them. Its task comes in
// QUILLORY_STATISTICS_WRITER as "<first key> <patterns> <start pipe> <file>": it waits until
// the pipe closes, then stores the tries of its patterns one by one.
constexpr const char* WriterVariable = "QUILLORY_STATISTICS_WRITER";

int RunWriter(const std::string& task)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlive a test that gave up
    std::istringstream in(task);
    uint64_t first = 0;
    uint64_t patterns = 0;
    int start = -1;
    std::string path;
    in >> first >> patterns >> start >> std::ws;
    std::getline(in, path);
    char go = 0;
    if (path.empty() || read(start, &go, 1) != 0) {
        return 2;
    }
    const TStatisticsStore store(path, 60s);
    TPatternProgress progress;
    for (uint64_t key = first; key < first + patterns; ++key) {
        for (const TEndedTry& ended : TriesOf(key)) {
            if (!store.Update([&](TGameStatistics& held) { held.TryEnded(ended, progress); })) {
                return 1;
            }
        }
    }
    return 0;
}

// Runs before any test, so that a writer never reaches the tests themselves.
class TWriterRole : public testing::Environment {
public:
    void SetUp() override
    {
        if (const char* task = std::getenv(WriterVariable)) {
            std::fflush(stdout);
            _exit(RunWriter(task));
        }
    }
};
testing::Environment* const WriterRole = testing::AddGlobalTestEnvironment(new TWriterRole);

pid_t StartWriter(const std::string& task)
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        variables.emplace_back(*variable);
    }
    variables.push_back(std::string(WriterVariable) + "=" + task);
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    char program[] = "/proc/self/exe";
    char* argv[] = {program, nullptr};
    // The test program's own greeting would only clutter the output; errors still show.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int failed = posix_spawn(&child, program, &quiet, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    return failed == 0 ? child : -1;
}

} // namespace

TEST_F(StatisticsStoreTest, WritesOneSectionPerCountAndReadsItBack)
{
    TGameStatistics statistics;
    statistics.For(1) = {5, {1, 2, 0, 0, 1}, 0, 3};
    statistics.For(6) = {12, {7, 0, 1, 0, 0}, 2, 4};
    statistics.Patterns(6).Add(0x0123456789ab, false);
    statistics.Patterns(6).Add(0xfedcba987654, true);
    statistics.Patterns(6).Add(0x5, false);
    ASSERT_TRUE(Store(statistics));

    const std::string text = Folder.Read("Statistics.ini");
    EXPECT_NE(text.find(Lines(1) + "Played=5\r\nSolvedAtTry=1,2,0,0,1\r\nCurrentStreak=0\r\nBestStreak=3\r\n\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("BestStreak=4\r\nPatterns=0123456789ab,fedcba987654*,000000000005\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find(Lines(12) + "Played=0\r\nSolvedAtTry=0,0,0,0,0\r\n"), std::string::npos) << text;
    // The lock file stays for the next update; its name is none that an update clears away.
    EXPECT_EQ(Folder.Names(), (std::vector<std::string>{"Statistics.ini", "Statistics.ini.lock"}));
    EXPECT_EQ(TStatisticsStore(Path()).LockFileName(), Folder.PathOf("Statistics.ini.lock"));
    EXPECT_FALSE(TReplaceTemporary::IsTemporaryName("Statistics.ini.lock", "Statistics.ini"));

    EXPECT_EQ(Loaded(), statistics);
}

// The per-user settings folder may not exist before the first try ends.
TEST_F(StatisticsStoreTest, SavingCreatesTheMissingFolders)
{
    const std::string path = Folder.PathOf("config/quillory/Statistics.ini");
    TGameStatistics statistics;
    statistics.For(3) = {1, {1, 0, 0, 0, 0}, 1, 1};
    ASSERT_TRUE(TStatisticsStore(path).Update([&](TGameStatistics& held) { held = statistics; }));

    TGameStatistics loaded;
    TStatisticsStore(path).Load(loaded);
    EXPECT_EQ(loaded, statistics);
}

TEST_F(StatisticsStoreTest, WhatCannotBeReadStartsFromZero)
{
    Folder.Write("Statistics.ini",
                 "; kept by hand\r\n[Notes]\r\nmine=yes\r\n"
                 "[6 rectangles]\r\nPlayed=x\r\nSolvedAtTry=1,2,3\r\nCurrentStreak=-4\r\nBestStreak=7\r\n"
                 "[7 Rectangles]\r\nPlayed=3\r\nSolvedAtTry=1,two,0,0,1\r\nCurrentStreak=99999999999\r\n"
                 "[8 Rectangles]\r\nPlayed= 2\r\nSolvedAtTry=\r\n");
    const TGameStatistics loaded = Loaded();
    EXPECT_EQ(loaded.For(6), (TCountStatistics{0, {0, 0, 0, 0, 0}, 0, 7}));
    EXPECT_EQ(loaded.For(7), (TCountStatistics{3, {1, 0, 0, 0, 1}, 0, 0}));
    EXPECT_EQ(loaded.For(8), (TCountStatistics{2, {}, 0, 0}));
    EXPECT_EQ(loaded.For(1), TCountStatistics{});
    EXPECT_TRUE(loaded.Patterns(6).Entries().empty());

    // Writing keeps what else the file holds, and the keys as the player spelled them.
    ASSERT_TRUE(Store(loaded));
    const std::string text = Folder.Read("Statistics.ini");
    EXPECT_NE(text.find("[Notes]\r\nmine=yes\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[6 rectangles]\r\nPlayed=0\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Patterns="), std::string::npos) << "no list for counts nobody played: " << text;
}

TEST_F(StatisticsStoreTest, ThePatternListTakesWhatItCanRead)
{
    struct Case {
        const char* list;
        TEntries expected;
    };
    const Case cases[] = {
        {"00000000000a,00000000000b*", {{10, false}, {11, true}}},
        {" 0000ABCDEF0a , 00000000000b* ", {{0xabcdef0a, false}, {11, true}}},
        {"00000000000a*,00000000000a", {{10, true}}},
        {"", {}},
        // Too short, too long, two marks, a mark in front, a sign, no digits, not hex.
        {"0000000000a,000000000000a,00000000000a**,*00000000000a,-00000000000a,,*,00000000000g,0x000000000a,"
         "00000000000b",
         {{11, false}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PatternsRead(c.list), c.expected) << c.list;
    }

    // A list longer than the game keeps, made by hand: its newest entries are read.
    std::ostringstream longList;
    for (uint64_t key = 1; key <= TCountedPatterns::Capacity + 2; ++key) {
        longList << std::hex;
        longList.width(12);
        longList.fill('0');
        longList << key << ',';
    }
    const TEntries newest = PatternsRead(longList.str());
    ASSERT_EQ(newest.size(), TCountedPatterns::Capacity);
    EXPECT_EQ(newest.front().Key, 3u);
    EXPECT_EQ(newest.back().Key, TCountedPatterns::Capacity + 2);
}

// However long a player plays, the file stays small enough to be read again.
TEST_F(StatisticsStoreTest, FullListsStayWithinWhatTheReaderTakes)
{
    TGameStatistics statistics;
    uint64_t key = TCountedPatterns::Capacity * 1000;
    for (int32_t count = 1; count <= 12; ++count) {
        statistics.For(count) = {2147483647, {2147483647, 2147483647, 2147483647, 2147483647, 2147483647}, 2147483647,
                                 2147483647};
        for (size_t i = 0; i < TCountedPatterns::Capacity; ++i) {
            statistics.Patterns(count).Add(0xfff000000000 + key++, true);
        }
    }
    ASSERT_TRUE(Store(statistics));
    EXPECT_LT(std::filesystem::file_size(Folder.Native("Statistics.ini")), TMemIniFile::MaxFileSize * 3 / 4);
    EXPECT_EQ(Loaded(), statistics);
}

TEST_F(StatisticsStoreTest, AMissingOrUnreadableFileGivesZeros)
{
    EXPECT_EQ(Loaded(), TGameStatistics{});
    EXPECT_FALSE(Folder.Exists("Statistics.ini")) << "reading creates nothing";
    EXPECT_FALSE(Folder.Exists("Statistics.ini.lock")) << "reading takes no lock";

    std::filesystem::create_directory(Folder.Native("Statistics.ini"));
    EXPECT_EQ(Loaded(), TGameStatistics{});
}

TEST_F(StatisticsStoreTest, AFailedUpdateSaysSoInOneLineAndChangesNothing)
{
    TGameStatistics statistics;
    statistics.For(3).Played = 1;
    const auto failsSaying = [&](const std::string& path, std::chrono::milliseconds patience) {
        bool changed = false;
        testing::internal::CaptureStderr();
        const bool stored = TStatisticsStore(path, patience)
                                .Update([&](TGameStatistics& held) {
                                    changed = true;
                                    held = statistics;
                                })
                                .has_value();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(stored) << path;
        EXPECT_EQ(said.rfind("Quillory: statistics not saved to " + path + ": ", 0), 0u) << said;
        EXPECT_EQ(said.find(path + ": " + path + ": "), std::string::npos) << "the file named twice: " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        return std::make_pair(changed, said);
    };

    // The file cannot be read: the change never sees it.
    std::filesystem::create_directory(Folder.Native("Statistics.ini"));
    EXPECT_FALSE(failsSaying(Path(), 2000ms).first);
    std::filesystem::remove(Folder.Native("Statistics.ini"));

    // A folder that cannot be made: its name is taken by a plain file.
    Folder.Write("taken", "");
    const std::string missingFolder = Folder.PathOf("taken/Statistics.ini");
    const std::string reason = failsSaying(missingFolder, 2000ms).second;
    EXPECT_GT(reason.size(), reason.rfind(": ") + 3) << "a reason after the last colon: " << reason;

    // The lock is held elsewhere for longer than the store waits; the file stays as it was.
    Folder.Write("Statistics.ini", "[Mine]\r\n");
    {
        const TFileLock held(Folder.PathOf("Statistics.ini.lock"), 0ms);
        const std::string said = failsSaying(Path(), 30ms).second;
        EXPECT_NE(said.find("Statistics.ini.lock"), std::string::npos) << said;
    }
    EXPECT_EQ(Folder.Read("Statistics.ini"), "[Mine]\r\n");
    EXPECT_TRUE(Store(statistics, 30ms)) << "once let go, the lock is there to take";
}

// Two processes end tries as fast as they can, each reading, changing and writing the file
// under the lock, while this one reads it without any: no try is lost, the figures are those
// of the tries played one after the other in the order they were stored, and every reading
// finds a whole file.
TEST_F(StatisticsStoreTest, TriesEndedByTwoProcessesAtOnceAllCount)
{
    const TWatchdog watchdog("two processes ending tries", std::chrono::seconds(240));
    constexpr int PatternsEach = 150;
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    ASSERT_EQ(fcntl(start[1], F_SETFD, FD_CLOEXEC), 0) << "only this process may hold the writing end";
    std::vector<pid_t> running;
    for (const uint64_t first : {1000, 2000}) {
        running.push_back(StartWriter(std::to_string(first) + " " + std::to_string(PatternsEach) + " " +
                                      std::to_string(start[0]) + " " + Path()));
        ASSERT_GT(running.back(), 0);
    }
    close(start[0]);
    close(start[1]); // both go at once

    int readings = 0;
    int brokenReadings = 0;
    int32_t lastPlayed = 0;
    std::vector<int> statuses;
    while (!running.empty()) {
        TGameStatistics seen;
        TStatisticsStore(Path()).Load(seen);
        const TCountStatistics& figures = seen.For(6);
        // Played only grows (or a try was lost), and a whole file lists one pattern for each
        // one played (or it was read half-written).
        if (figures.Played < lastPlayed || static_cast<size_t>(figures.Played) != seen.Patterns(6).Entries().size()) {
            ++brokenReadings;
        }
        lastPlayed = figures.Played;
        ++readings;
        std::erase_if(running, [&statuses](pid_t child) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) != child) {
                return false;
            }
            statuses.push_back(status);
            return true;
        });
    }
    for (const int status : statuses) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed: " << status;
    }

    TGameStatistics stored;
    TStatisticsStore(Path()).Load(stored);
    TGameStatistics replayed;
    TPatternProgress progress;
    for (const TCountedPatterns::TEntry& entry : stored.Patterns(6).Entries()) {
        for (const TEndedTry& ended : TriesOf(entry.Key)) {
            replayed.TryEnded(ended, progress);
        }
    }
    EXPECT_EQ(stored.For(6).Played, 2 * PatternsEach);
    constexpr int32_t missedFirst = 2 * PatternsEach / 3;
    EXPECT_EQ(stored.For(6).SolvedAtTry, (std::array<int32_t, 5>{2 * PatternsEach - missedFirst, missedFirst, 0, 0, 0}));
    EXPECT_EQ(stored, replayed) << "the streaks follow the order the tries were stored in";
    EXPECT_EQ(brokenReadings, 0) << "of " << readings << " readings";
}
