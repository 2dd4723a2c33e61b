/*
 * Keeps the counted entries in insertion order in a vector, with a hash set of the same keys kept
 * in step by every change, and derives a pattern's key by hashing its code. Find and Add consult
 * the set first, so an absent key costs no scan of the vector.
 */
#include "game/CountedPatterns.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <algorithm>
#include <string>

#include "game/GamePatternCode.h"

const TCountedPatterns::TEntry* TCountedPatterns::Find(uint64_t key) const
{
    if (!Contains(key)) {
        return nullptr;
    }
    const auto found =
        std::find_if(FEntries.begin(), FEntries.end(), [key](const TEntry& entry) { return entry.Key == key; });
    return found == FEntries.end() ? nullptr : &*found;
}

TCountedPatterns::TEntry* TCountedPatterns::Find(uint64_t key)
{
    return const_cast<TEntry*>(static_cast<const TCountedPatterns&>(*this).Find(key));
}

void TCountedPatterns::Add(uint64_t key, bool open)
{
    if (Contains(key)) {
        return;
    }
    FEntries.push_back({key, open});
    FKeys.insert(key);
    if (FEntries.size() > Capacity) {
        // The set is erased while front() still names the oldest entry; each Add appends at most
        // one, so one removal keeps the size at Capacity.
        FKeys.erase(FEntries.front().Key);
        FEntries.erase(FEntries.begin());
    }
}

void TCountedPatterns::Clear()
{
    FEntries.clear();
    FKeys.clear();
}

void TCountedPatterns::CloseAll()
{
    for (TEntry& entry : FEntries) {
        entry.Open = false;
    }
}

uint64_t PatternKey(const std::vector<TRect>& rectangles)
{
    std::string text = PatternCode(rectangles);
    if (text.empty()) {
        for (const TRect& r : rectangles) {
            text += std::to_string(r.left) + ',' + std::to_string(r.top) + ',' + std::to_string(r.right) + ',' +
                    std::to_string(r.bottom) + ';';
        }
    }
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256);
    uint64_t key = 0;
    // KeyBits / 8 is 6, so the first six digest bytes fill the low 48 bits, first byte highest.
    for (int i = 0; i < TCountedPatterns::KeyBits / 8; ++i) {
        key = (key << 8) | static_cast<uint8_t>(digest[i]);
    }
    return key;
}
