// libFuzzer entry for the statistics file: the bytes are a statistics file's content, read
// through the INI image and the statistics rules, changed by one ended try as a copy of the
// game would change it, written and read again. What was written must read back unchanged,
// what was read must keep the bounds the game relies on, and the pattern of that try, once
// in the file, must not count a second time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "FuzzCheck.h"
#include "files/IniFile.h"
#include "game/GameStatistics.h"
#include "storage/StatisticsStore.h"

namespace {

[[noreturn]] void Mismatch(const char* what)
{
    FuzzMismatch("statistics", what);
}

// A try of some count, now and then one outside 1..12; of a new pattern or, when the count
// has some, of one the file holds, which this copy may be the one to have counted.
TEndedTry TryFrom(const TGameStatistics& statistics, uint64_t digest, TPatternProgress& progress)
{
    TEndedTry ended;
    ended.Serial = 1;
    ended.Count = static_cast<int32_t>(digest % 14);
    ended.TryNumber = static_cast<int32_t>(1 + (digest >> 8) % 7);
    ended.Misses = static_cast<int32_t>((digest >> 12) % 3);
    ended.Key = (digest >> 16) & ((uint64_t{1} << TCountedPatterns::KeyBits) - 1);
    const auto& entries = statistics.Patterns(ended.Count).Entries();
    if (!entries.empty() && (digest & 0x80) != 0) {
        ended.Key = entries[static_cast<size_t>(digest >> 20) % entries.size()].Key;
        if ((digest & 0x40) != 0) {
            progress = {ended.Serial, TPatternStanding::psCounted};
        }
    }
    return ended;
}

void CheckBounds(const TGameStatistics& statistics)
{
    for (int32_t count = 1; count <= TGamePattern::MaxCount; ++count) {
        const TCountStatistics& figures = statistics.For(count);
        bool negative = figures.Played < 0 || figures.CurrentStreak < 0 || figures.BestStreak < 0;
        for (const int32_t column : figures.SolvedAtTry) {
            negative = negative || column < 0;
        }
        if (negative) {
            Mismatch("a negative figure");
        }
        const auto& entries = statistics.Patterns(count).Entries();
        std::unordered_set<uint64_t> keys;
        for (const TCountedPatterns::TEntry& entry : entries) {
            if (entry.Key >> TCountedPatterns::KeyBits != 0 || !keys.insert(entry.Key).second) {
                Mismatch("a key too wide or held twice");
            }
        }
        if (entries.size() > TCountedPatterns::Capacity) {
            Mismatch("more patterns than the game keeps");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TMemIniFile ini = TMemIniFile::FromText(text);
    TGameStatistics statistics = ReadStatistics(ini);
    CheckBounds(statistics);

    TPatternProgress progress;
    const TEndedTry ended = TryFrom(statistics, FuzzDigest(text), progress);
    statistics.TryEnded(ended, progress);
    CheckBounds(statistics);

    WriteStatistics(ini, statistics);
    const std::string written = ini.Text();
    const TMemIniFile again = TMemIniFile::FromText(written);
    if (again.Text() != written) {
        Mismatch("INI text");
    }
    if (ReadStatistics(again) != statistics) {
        Mismatch("figures or patterns");
    }

    // The same pattern started again, as from its code: it is in the file now, or has no
    // figures at all, so nothing moves.
    TGameStatistics replayed = statistics;
    TPatternProgress fresh;
    replayed.TryEnded({ended.Serial + 1, ended.Count, ended.Key, 1, 0}, fresh);
    if (replayed != statistics) {
        Mismatch("a pattern counted twice");
    }
    return 0;
}
