// libFuzzer entry for the daily record: the bytes are a statistics file's content, whose
// Daily section is read through the INI image and the record's rules, changed by one day's
// ended try as a copy of the game would change it, written and read again. What was written
// must read back unchanged, what was read must keep the bounds the game relies on, and a day
// once in the record must not take a second result.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "files/IniFile.h"
#include "storage/DailyRecord.h"
#include "storage/DailyStore.h"

namespace {

using namespace std::chrono;

[[noreturn]] void Mismatch(const char* what)
{
    FuzzMismatch("daily", what);
}

void CheckBounds(const TDailyRecord& record)
{
    if (record.Days().size() > TDailyRecord::Capacity) {
        Mismatch("more days than the record keeps");
    }
    for (const auto& [day, result] : record.Days()) {
        const year_month_day date(day);
        if (!TDailyRecord::CanHold(date)) {
            Mismatch("a date the file cannot hold");
        }
        if (result.TryNumber < 1 || result.Misses < 0) {
            Mismatch("a try before the first or negative misses");
        }
    }
    if (record.SolvedFirst() > record.Played() || record.BestStreak() > record.SolvedFirst()) {
        Mismatch("figures that contradict each other");
    }
}

// A day near the record's, or one it holds, with a try from the digest.
year_month_day DayFrom(const TDailyRecord& record, uint64_t digest)
{
    sys_days day = sys_days(year_month_day{year(2027), January, std::chrono::day(1)});
    if (!record.Days().empty()) {
        auto entry = record.Days().begin();
        std::advance(entry, static_cast<long>((digest >> 20) % record.Days().size()));
        day = entry->first;
    }
    return year_month_day(day + days(static_cast<int>((digest >> 8) % 5) - 2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TMemIniFile ini = TMemIniFile::FromText(text);
    TDailyRecord record = ReadDaily(ini);
    CheckBounds(record);

    const uint64_t digest = FuzzDigest(text);
    const year_month_day date = DayFrom(record, digest);
    const bool refused = record.Find(date) != nullptr || !TDailyRecord::CanHold(date);
    const TDailyResult result{1 + static_cast<int32_t>(digest % 3), static_cast<int32_t>((digest >> 4) % 4)};
    if (record.Add(date, result) == refused) {
        Mismatch("a day added twice or refused while new");
    }
    CheckBounds(record);
    (void)record.CurrentStreak(date);

    WriteDaily(ini, record);
    const std::string written = ini.Text();
    const TMemIniFile again = TMemIniFile::FromText(written);
    if (again.Text() != written) {
        Mismatch("INI text");
    }
    if (ReadDaily(again) != record) {
        Mismatch("days");
    }

    TDailyRecord replayed = record;
    if (replayed.Add(date, {1, 0}) || replayed != record) {
        Mismatch("a day counted twice");
    }
    return 0;
}
