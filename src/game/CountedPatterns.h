#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "base/Types.h"

// The patterns already counted in the statistics of one rectangle count, oldest first, each
// known by a 48-bit key of its code. Holding the newest Capacity keeps the statistics file
// well below the size the INI reader accepts, whatever the player does; a pattern that has
// dropped out would count once more if it came back.
class TCountedPatterns {
public:
    static constexpr size_t Capacity = 4000;
    static constexpr int32_t KeyBits = 48;

    struct TEntry {
        uint64_t Key = 0;
        // Counted but not yet solved without a miss: a later try of the copy that counted it
        // can still put it into a column. A reset closes every entry of its count.
        bool Open = false;

        friend bool operator==(const TEntry&, const TEntry&) = default;
    };

    const std::vector<TEntry>& Entries() const { return FEntries; }
    bool Contains(uint64_t key) const { return FKeys.contains(key); }
    const TEntry* Find(uint64_t key) const;
    TEntry* Find(uint64_t key);

    // Adds `key` as the newest entry, dropping the oldest beyond Capacity. A key already held
    // stays as and where it is.
    void Add(uint64_t key, bool open);
    void CloseAll();
    void Clear();

    friend bool operator==(const TCountedPatterns& a, const TCountedPatterns& b) { return a.FEntries == b.FEntries; }

private:
    std::vector<TEntry> FEntries;
    // The same keys again, so that reading a full list and each new pattern's check stay
    // quick.
    std::unordered_set<uint64_t> FKeys;
};

// The key of a pattern: the first 48 bits of the SHA-256 of its code, so that the same pattern
// has the same key however it came to the board. A pattern without a code (only tests make
// such) is keyed by its coordinates instead.
uint64_t PatternKey(const std::vector<TRect>& rectangles);
