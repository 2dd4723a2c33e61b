/*
 * Reads and writes the per-count statistics in an INI file through TMemIniFile, one section per
 * count from 1 to TGamePattern::MaxCount with four keys each. Load fills every count, reading
 * damaged figures or an unreadable file as zeros. Save reads the existing file, replaces the four
 * keys of every count section and writes the whole file back, reporting a failure on standard
 * error instead of throwing.
 */
#include "app/StatisticsStore.h"

#include <array>
#include <exception>
#include <iostream>
#include <optional>
#include <vector>

#include "platform/CommaText.h"
#include "platform/Convert.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace {

const std::string PlayedKey = "Played";
const std::string SolvedAtTryKey = "SolvedAtTry";
const std::string CurrentStreakKey = "CurrentStreak";
const std::string BestStreakKey = "BestStreak";

// Text that is no whole number, or a negative one, counts as 0: "-3" and "x" give 0, "7" gives 7.
int32_t Figure(std::string_view text)
{
    const std::optional<int32_t> value = StrToInt(text);
    return value && *value >= 0 ? *value : 0;
}

// Five figures or none: a list of another length is not ours to guess at.
std::array<int32_t, TCountStatistics::TryColumns> Columns(const std::string& text)
{
    // Value-initialised, so a list of the wrong length reads as all zeros.
    std::array<int32_t, TCountStatistics::TryColumns> columns{};
    const std::vector<std::string> entries = SplitCommaText(text);
    if (entries.size() != columns.size()) {
        return columns;
    }
    // Each entry is checked on its own: "3,0,2,1,x" gives 3, 0, 2, 1, 0.
    for (size_t i = 0; i < columns.size(); ++i) {
        columns[i] = Figure(entries[i]);
    }
    return columns;
}

TCountStatistics ReadSection(const TMemIniFile& ini, const std::string& section)
{
    TCountStatistics figures;
    // A missing key reads as "" and so as 0.
    figures.Played = Figure(ini.ReadString(section, PlayedKey, ""));
    figures.SolvedAtTry = Columns(ini.ReadString(section, SolvedAtTryKey, ""));
    figures.CurrentStreak = Figure(ini.ReadString(section, CurrentStreakKey, ""));
    figures.BestStreak = Figure(ini.ReadString(section, BestStreakKey, ""));
    return figures;
}

void WriteSection(TMemIniFile& ini, const std::string& section, const TCountStatistics& figures)
{
    std::vector<std::string> columns;
    // The columns are written in order and joined into one comma text, the form Columns splits
    // again on reading.
    for (const int32_t column : figures.SolvedAtTry) {
        columns.push_back(IntToStr(column));
    }
    ini.WriteString(section, PlayedKey, IntToStr(figures.Played));
    ini.WriteString(section, SolvedAtTryKey, JoinCommaText(columns));
    ini.WriteString(section, CurrentStreakKey, IntToStr(figures.CurrentStreak));
    ini.WriteString(section, BestStreakKey, IntToStr(figures.BestStreak));
}

} // namespace

std::string StatisticsSection(int32_t count)
{
    // 6 gives "6 Rectangles".
    return IntToStr(count) + " Rectangles";
}

void TStatisticsStore::Load(TGameStatistics& statistics) const
{
    // ini stays empty when the constructor throws; the loop then resets every count instead of
    // leaving earlier figures in place.
    std::optional<TMemIniFile> ini;
    try {
        ini.emplace(FFileName);
    } catch (...) {
        // Unreadable: every figure starts from zero, as for a first run.
    }
    for (int32_t count = 1; count <= TGamePattern::MaxCount; ++count) {
        statistics.For(count) = ini ? ReadSection(*ini, StatisticsSection(count)) : TCountStatistics{};
    }
}

bool TStatisticsStore::Save(const TGameStatistics& statistics) const
{
    try {
        CreateFolderOf(FFileName);
        // Reading the current file first keeps its other sections and keys; only the four keys of
        // each count section are replaced.
        TMemIniFile ini(FFileName);
        for (int32_t count = 1; count <= TGamePattern::MaxCount; ++count) {
            WriteSection(ini, StatisticsSection(count), statistics.For(count));
        }
        // Nothing is written to disk before this call, so an exception earlier leaves the file
        // untouched.
        ini.UpdateFile();
        return true;
    } catch (const std::exception& error) {
        std::cerr << "Quillory: statistics not saved to " << FFileName << ": " << error.what() << std::endl;
    } catch (...) {
        std::cerr << "Quillory: statistics not saved to " << FFileName << ": unknown error" << std::endl;
    }
    return false;
}
