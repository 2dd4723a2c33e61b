/*
 * Turns the daily record into the Days entry of the Daily section and back, one "date:try:misses"
 * item per day. It changes the record on disk by reading, altering and rewriting the file under
 * the statistics lock. Load and Update both parse with ReadDaily, so a damaged entry is skipped
 * the same way in each. Update writes only when the change altered the record, and it reports
 * failures on stderr rather than throwing.
 */
#include "storage/DailyStore.h"

#include <charconv>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "base/CommaText.h"
#include "base/Convert.h"
#include "files/FileLock.h"
#include "files/IniFile.h"
#include "files/Paths.h"
#include "storage/DailyDate.h"
#include "storage/StatisticsStore.h"
#include "texts/FileTexts.h"

const std::string DailySection = "Daily";

namespace {

const std::string DaysKey = "Days";
constexpr char FieldMark = ':';

// Plain decimal digits, nothing else, from `least` up.
std::optional<int32_t> Figure(std::string_view text, int32_t least)
{
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // from_chars accepts a leading minus for signed types, so "-0" would parse as 0 and pass a
    // least of 0; the explicit check refuses it. Overflow, trailing text and an empty field fail
    // as well.
    if (text.empty() || text.front() == '-' || ptr != end || error != std::errc() || value < least) {
        return std::nullopt;
    }
    return value;
}

struct TDayEntry {
    std::chrono::year_month_day Date;
    TDailyResult Result;
};

std::optional<TDayEntry> DayEntry(std::string_view text)
{
    const size_t first = text.find(FieldMark);
    // With no first mark, the search for a second is skipped. "2027-01-04:2:3" splits at 10 and 12
    // into the date, "2" and "3"; any further mark stays in the misses field and fails Figure.
    const size_t second = first == std::string_view::npos ? first : text.find(FieldMark, first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::chrono::year_month_day> date = ReadDailyDate(text.substr(0, first));
    const std::optional<int32_t> tryNumber = Figure(text.substr(first + 1, second - first - 1), 1);
    const std::optional<int32_t> misses = Figure(text.substr(second + 1), 0);
    if (!date || !tryNumber || !misses) {
        return std::nullopt;
    }
    return TDayEntry{*date, {*tryNumber, *misses}};
}

std::string DayEntryText(std::chrono::sys_days day, const TDailyResult& result)
{
    return DailyDateText(std::chrono::year_month_day(day)) + FieldMark + IntToStr(result.TryNumber) + FieldMark +
           IntToStr(result.Misses);
}

void TellNotSaved(const std::string& fileName, std::string_view reason)
{
    // Drops a leading "fileName: " from the reason, since the printed line already names the file.
    const std::string named = fileName + ": ";
    if (reason.starts_with(named)) {
        reason.remove_prefix(named.size());
    }
    std::cerr << StatisticsNotSavedText(fileName, std::string(reason)) << std::endl;
}

} // namespace

TDailyRecord ReadDaily(const TMemIniFile& ini)
{
    std::vector<TDayEntry> entries;
    for (const std::string& item : SplitCommaText(ini.ReadString(DailySection, DaysKey, ""))) {
        if (const std::optional<TDayEntry> entry = DayEntry(item)) {
            entries.push_back(*entry);
        }
    }
    TDailyRecord record;
    // Add is what skips a repeated day's later entries and drops the oldest days beyond Capacity,
    // so reading and adding follow one rule.
    for (const TDayEntry& entry : entries) {
        record.Add(entry.Date, entry.Result);
    }
    return record;
}

void WriteDaily(TMemIniFile& ini, const TDailyRecord& record)
{
    if (record.Days().empty()) {
        ini.DeleteKey(DailySection, DaysKey);
        return;
    }
    std::vector<std::string> entries;
    entries.reserve(record.Days().size());
    for (const auto& [day, result] : record.Days()) {
        entries.push_back(DayEntryText(day, result));
    }
    ini.WriteString(DailySection, DaysKey, JoinCommaText(entries));
}

void TDailyStore::Load(TDailyRecord& record) const
{
    try {
        record = ReadDaily(TMemIniFile(FFileName));
    } catch (...) {
        record = {};
    }
}

std::optional<TDailyRecord> TDailyStore::Update(const std::function<void(TDailyRecord&)>& change) const
{
    try {
        CreateFolderOf(FFileName);
        // The statistics' lock: both kinds of change rewrite the same file.
        const TFileLock lock(TStatisticsStore(FFileName).LockFileName(), FPatience);
        TMemIniFile ini(FFileName);
        const TDailyRecord held = ReadDaily(ini);
        TDailyRecord record = held;
        change(record);
        // Comparing with what was read avoids rewriting the file when the change added nothing,
        // such as a day already counted.
        if (record != held) {
            WriteDaily(ini, record);
            ini.UpdateFile();
        }
        return record;
    } catch (const std::exception& error) {
        TellNotSaved(FFileName, error.what());
    } catch (...) {
        TellNotSaved(FFileName, UnknownErrorText());
    }
    return std::nullopt;
}
