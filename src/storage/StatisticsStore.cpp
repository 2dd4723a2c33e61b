/*
 * Turns the statistics into INI keys and back, and makes each change to the file under its lock.
 * Reading is forgiving: Figure, Columns and Patterns turn bad text into zeros or skipped entries,
 * so ReadStatistics yields figures for every count from 1 to TGamePattern::MaxCount. Update
 * creates the folder and takes the TFileLock on LockFileName within FPatience. It then reads the
 * file fresh, applies the change, writes every count back and saves, all inside one try block, so
 * any failure becomes one stderr line and nullopt. Load only reads, without the lock.
 */
#include "storage/StatisticsStore.h"

#include <array>
#include <charconv>
#include <exception>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "base/CommaText.h"
#include "base/Convert.h"
#include "files/FileLock.h"
#include "files/IniFile.h"
#include "files/Paths.h"
#include "texts/FileTexts.h"

namespace {

const std::string PlayedKey = "Played";
const std::string SolvedAtTryKey = "SolvedAtTry";
const std::string CurrentStreakKey = "CurrentStreak";
const std::string BestStreakKey = "BestStreak";
const std::string PatternsKey = "Patterns";

// A pattern in the list: its key in lowercase hex digits, then the mark when it is open.
constexpr size_t KeyDigits = TCountedPatterns::KeyBits / 4;
constexpr char OpenMark = '*';

int32_t Figure(std::string_view text)
{
    const std::optional<int32_t> value = StrToInt(text);
    // Non-numeric or negative text reads as zero: "abc" gives 0, "-3" gives 0, "12" gives 12.
    return value && *value >= 0 ? *value : 0;
}

// Five figures or none: a list of another length is not ours to guess at.
std::array<int32_t, TCountStatistics::TryColumns> Columns(const std::string& text)
{
    std::array<int32_t, TCountStatistics::TryColumns> columns{};
    const std::vector<std::string> entries = SplitCommaText(text);
    // A list of four or six entries leaves all five columns at zero, rather than shifting figures
    // into the wrong tries.
    if (entries.size() != columns.size()) {
        return columns;
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        columns[i] = Figure(entries[i]);
    }
    return columns;
}

std::optional<TCountedPatterns::TEntry> PatternEntry(std::string_view text)
{
    // The open mark is taken off before the digits are checked, so "…*" and "…" carry the same
    // key.
    const bool open = !text.empty() && text.back() == OpenMark;
    if (open) {
        text.remove_suffix(1);
    }
    uint64_t key = 0;
    const char* end = text.data() + text.size();
    // The key must be exactly KeyDigits hex digits, all consumed by from_chars. A short key, a
    // sign or any stray character rejects the entry. Uppercase digits parse too, though only
    // lowercase is written.
    if (text.size() != KeyDigits || std::from_chars(text.data(), end, key, 16).ptr != end) {
        return std::nullopt;
    }
    return TCountedPatterns::TEntry{key, open};
}

std::string PatternEntryText(const TCountedPatterns::TEntry& entry)
{
    std::array<char, KeyDigits> digits{};
    // to_chars writes lowercase digits without leading zeros, so the text is padded in front to
    // KeyDigits. Key 0xab gives "ab" after KeyDigits − 2 zeros.
    char* end = std::to_chars(digits.data(), digits.data() + digits.size(), entry.Key, 16).ptr;
    std::string text(KeyDigits - static_cast<size_t>(end - digits.data()), '0');
    text.append(digits.data(), end);
    if (entry.Open) {
        text += OpenMark;
    }
    return text;
}

// Damaged entries are skipped, and so are the oldest of a list longer than the game keeps;
// a key given twice counts at its first place.
TCountedPatterns Patterns(const std::string& text)
{
    std::vector<TCountedPatterns::TEntry> entries;
    for (const std::string& item : SplitCommaText(text)) {
        if (const std::optional<TCountedPatterns::TEntry> entry = PatternEntry(item)) {
            entries.push_back(*entry);
        }
    }
    TCountedPatterns patterns;
    // Keeps only the last Capacity valid entries. With Capacity + 3 entries, the first three are
    // dropped and the rest are added in file order.
    const size_t first = entries.size() > TCountedPatterns::Capacity ? entries.size() - TCountedPatterns::Capacity : 0;
    for (size_t i = first; i < entries.size(); ++i) {
        patterns.Add(entries[i].Key, entries[i].Open);
    }
    return patterns;
}

std::string PatternsText(const TCountedPatterns& patterns)
{
    std::vector<std::string> entries;
    entries.reserve(patterns.Entries().size());
    for (const TCountedPatterns::TEntry& entry : patterns.Entries()) {
        entries.push_back(PatternEntryText(entry));
    }
    return JoinCommaText(entries);
}

TCountStatistics ReadFigures(const TMemIniFile& ini, const std::string& section)
{
    TCountStatistics figures;
    figures.Played = Figure(ini.ReadString(section, PlayedKey, ""));
    figures.SolvedAtTry = Columns(ini.ReadString(section, SolvedAtTryKey, ""));
    figures.CurrentStreak = Figure(ini.ReadString(section, CurrentStreakKey, ""));
    figures.BestStreak = Figure(ini.ReadString(section, BestStreakKey, ""));
    return figures;
}

void WriteFigures(TMemIniFile& ini, const std::string& section, const TCountStatistics& figures)
{
    std::vector<std::string> columns;
    for (const int32_t column : figures.SolvedAtTry) {
        columns.push_back(IntToStr(column));
    }
    ini.WriteString(section, PlayedKey, IntToStr(figures.Played));
    // The five columns go back as one comma list, the one length Columns accepts on reading.
    ini.WriteString(section, SolvedAtTryKey, JoinCommaText(columns));
    ini.WriteString(section, CurrentStreakKey, IntToStr(figures.CurrentStreak));
    ini.WriteString(section, BestStreakKey, IntToStr(figures.BestStreak));
}

// A count nobody played keeps the short section that files have always had.
void WritePatterns(TMemIniFile& ini, const std::string& section, const TCountedPatterns& patterns)
{
    if (patterns.Entries().empty()) {
        ini.DeleteKey(section, PatternsKey);
    } else {
        ini.WriteString(section, PatternsKey, PatternsText(patterns));
    }
}

// The file's own errors begin with its name, which the line already gives.
void TellNotSaved(const std::string& fileName, const char* reason)
{
    std::string_view text(reason);
    const std::string named = fileName + ": ";
    // The prefix is stripped only when the reason opens with exactly "name: ". For file a.ini,
    // "a.ini: disk full" becomes "disk full".
    if (text.starts_with(named)) {
        text.remove_prefix(named.size());
    }
    std::cerr << StatisticsNotSavedText(fileName, std::string(text)) << std::endl;
}

} // namespace

std::string StatisticsSection(int32_t count)
{
    return IntToStr(count) + " Rectangles";
}

TGameStatistics ReadStatistics(const TMemIniFile& ini)
{
    TGameStatistics statistics;
    // One section per count. A section the file lacks reads as zero figures and an empty pattern
    // list.
    for (int32_t count = 1; count <= TGamePattern::MaxCount; ++count) {
        const std::string section = StatisticsSection(count);
        statistics.For(count) = ReadFigures(ini, section);
        statistics.Patterns(count) = Patterns(ini.ReadString(section, PatternsKey, ""));
    }
    return statistics;
}

void WriteStatistics(TMemIniFile& ini, const TGameStatistics& statistics)
{
    for (int32_t count = 1; count <= TGamePattern::MaxCount; ++count) {
        const std::string section = StatisticsSection(count);
        WriteFigures(ini, section, statistics.For(count));
        WritePatterns(ini, section, statistics.Patterns(count));
    }
}

void TStatisticsStore::Load(TGameStatistics& statistics) const
{
    try {
        // Whatever the file image or the reading throws, the result is all zeros.
        statistics = ReadStatistics(TMemIniFile(FFileName));
    } catch (...) {
        // Unreadable: every figure starts from zero, as for a first run.
        statistics = {};
    }
}

std::optional<TGameStatistics> TStatisticsStore::Update(const std::function<void(TGameStatistics&)>& change) const
{
    try {
        // On a first run the folder may not exist yet; it must exist before the lock file can be
        // made in it.
        CreateFolderOf(FFileName);
        // Held until return or throw, so the read, the change and the write all happen under it. A
        // lock still held by another copy past FPatience ends in the catch.
        const TFileLock lock(LockFileName(), FPatience);
        // Read only once the lock is held, so a change another copy stored just before is kept.
        TMemIniFile ini(FFileName);
        TGameStatistics statistics = ReadStatistics(ini);
        change(statistics);
        WriteStatistics(ini, statistics);
        // The image reaches the file only after `change` and the writing succeeded; a throw before
        // this line leaves the file as it was.
        ini.UpdateFile();
        return statistics;
    } catch (const std::exception& error) {
        TellNotSaved(FFileName, error.what());
    } catch (...) {
        // Anything not derived from std::exception still gets its line, with a generic reason.
        TellNotSaved(FFileName, UnknownErrorText().c_str());
    }
    return std::nullopt;
}
