#include "game/GamePatternCode.h"

#include <array>
#include <cctype>
#include <optional>
#include <utility>

#include "game/GamePatternGrid.h"

namespace {

__extension__ using TWide = unsigned __int128;

constexpr int32_t Slots = GridSlots;
constexpr auto Passes = static_cast<int32_t>(GridEdges.size());
constexpr int32_t GroupSize = 4;

// Digits and the letters that cannot be taken for a digit or for each other (no I, L, O, U).
constexpr std::string_view Alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int32_t Radix = 32;

using TPermutation = std::array<int32_t, Slots>; // the first `count` entries are used

// The number of patterns of `count` rectangles before the area rule: four partial
// permutations of twelve slots. At most (12!)^4, below 2^116.
TWide PatternRange(int32_t count)
{
    TWide arrangements = 1;
    for (int32_t k = 0; k < count; ++k) {
        arrangements *= static_cast<TWide>(Slots - k);
    }
    return arrangements * arrangements * arrangements * arrangements;
}

int32_t DigitCount(int32_t count)
{
    const TWide range = PatternRange(count);
    int32_t digits = 0;
    for (TWide reach = 1; reach < range; reach *= Radix) {
        ++digits;
    }
    return digits;
}

// The check works in the field of 32 elements made with x^5 + x^2 + 1, whose root a has
// order 31. Character k from the end weighs a^k, and a code is good when the weighted sum
// is zero. A wrong character changes the sum by a^k times a non-zero difference; two swapped
// characters change it by (a^i + a^j) times theirs, which is non-zero because codes are
// shorter than 31 characters and so no two weights are equal.
struct TField {
    std::array<uint8_t, 31> Power{};
    std::array<uint8_t, 32> Log{};

    constexpr TField()
    {
        uint8_t value = 1;
        for (uint8_t k = 0; k < 31; ++k) {
            Power[k] = value;
            Log[value] = k;
            value = static_cast<uint8_t>(value << 1);
            if ((value & 0x20) != 0) {
                value ^= 0x25;
            }
        }
    }
    constexpr uint8_t Times(uint8_t value, int32_t exponent) const
    {
        return value == 0 ? 0 : Power[static_cast<size_t>((Log[value] + exponent) % 31)];
    }
};
constexpr TField Field;

// The weighted sum of `values`, the last one weighing 1.
uint8_t WeightedSum(const std::vector<uint8_t>& values)
{
    uint8_t sum = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        sum ^= Field.Times(values[i], static_cast<int32_t>(values.size() - 1 - i));
    }
    return sum;
}

// Each permutation entry as its rank among the slots not yet taken: a mixed-radix number
// with radices 12, 11, ... whose digits together rank the whole pattern.
TWide Rank(const std::array<TPermutation, Passes>& passes, int32_t count)
{
    TWide value = 0;
    for (const TPermutation& p : passes) {
        std::array<bool, Slots> taken{};
        for (int32_t k = 0; k < count; ++k) {
            int32_t rank = 0;
            for (int32_t s = 0; s < p[static_cast<size_t>(k)]; ++s) {
                rank += taken[static_cast<size_t>(s)] ? 0 : 1;
            }
            taken[static_cast<size_t>(p[static_cast<size_t>(k)])] = true;
            value = value * static_cast<TWide>(Slots - k) + static_cast<TWide>(rank);
        }
    }
    return value;
}

std::array<TPermutation, Passes> Unrank(TWide value, int32_t count)
{
    std::array<TPermutation, Passes> ranks{};
    for (int32_t pass = Passes - 1; pass >= 0; --pass) {
        for (int32_t k = count - 1; k >= 0; --k) {
            const auto radix = static_cast<TWide>(Slots - k);
            ranks[static_cast<size_t>(pass)][static_cast<size_t>(k)] = static_cast<int32_t>(value % radix);
            value /= radix;
        }
    }
    std::array<TPermutation, Passes> passes{};
    for (size_t pass = 0; pass < Passes; ++pass) {
        std::vector<int32_t> free{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        for (size_t k = 0; k < static_cast<size_t>(count); ++k) {
            const auto at = free.begin() + ranks[pass][k];
            passes[pass][k] = *at;
            free.erase(at);
        }
    }
    return passes;
}

std::string Grouped(const std::vector<uint8_t>& values)
{
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0 && i % GroupSize == 0) {
            text += '-';
        }
        text += Alphabet[values[i]];
    }
    return text;
}

std::optional<uint8_t> ValueOf(char c)
{
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The letters left out read as the digits they look like.
    if (upper == 'O') {
        upper = '0';
    } else if (upper == 'I' || upper == 'L') {
        upper = '1';
    }
    const size_t at = Alphabet.find(upper);
    return at == std::string_view::npos ? std::nullopt : std::optional<uint8_t>(static_cast<uint8_t>(at));
}

TPatternCodeResult Refused(TPatternCodeError error, char bad = 0)
{
    return {error, {}, bad};
}

// The values of the code's characters, or the first character that is none.
TPatternCodeResult Values(std::string_view text, std::vector<uint8_t>& values)
{
    for (const char c : text) {
        if (c == '-' || std::isspace(static_cast<unsigned char>(c)) != 0) {
            continue;
        }
        const std::optional<uint8_t> value = ValueOf(c);
        if (!value) {
            return Refused(TPatternCodeError::pcBadCharacter, c);
        }
        values.push_back(*value);
    }
    return values.empty() ? Refused(TPatternCodeError::pcEmpty) : TPatternCodeResult{};
}

std::vector<TRect> Rectangles(const std::array<TPermutation, Passes>& passes, int32_t count)
{
    std::vector<TRect> rectangles(static_cast<size_t>(count));
    for (size_t pass = 0; pass < Passes; ++pass) {
        const TGridEdge& edge = GridEdges[pass];
        for (size_t k = 0; k < rectangles.size(); ++k) {
            rectangles[k].*edge.Field = edge.Coordinate(passes[pass][k]);
        }
    }
    return rectangles;
}

} // namespace

bool IsPossiblePattern(const std::vector<TRect>& rectangles)
{
    if (rectangles.empty() || rectangles.size() > static_cast<size_t>(Slots)) {
        return false;
    }
    for (const TGridEdge& edge : GridEdges) {
        std::array<bool, Slots> taken{};
        for (const TRect& r : rectangles) {
            const std::optional<int32_t> slot = edge.SlotOf(r.*edge.Field);
            if (!slot || taken[static_cast<size_t>(*slot)]) {
                return false;
            }
            taken[static_cast<size_t>(*slot)] = true;
        }
    }
    return !HasEqualAreas(rectangles);
}

std::string PatternCode(const std::vector<TRect>& rectangles)
{
    if (!IsPossiblePattern(rectangles)) {
        return {};
    }
    const auto count = static_cast<int32_t>(rectangles.size());
    std::array<TPermutation, Passes> passes{};
    for (size_t pass = 0; pass < Passes; ++pass) {
        for (size_t k = 0; k < rectangles.size(); ++k) {
            passes[pass][k] = *GridEdges[pass].SlotOf(rectangles[k].*GridEdges[pass].Field);
        }
    }
    TWide value = Rank(passes, count);
    const int32_t digits = DigitCount(count);
    std::vector<uint8_t> values(static_cast<size_t>(digits + 2));
    values.front() = static_cast<uint8_t>(count);
    for (int32_t d = digits; d >= 1; --d) {
        values[static_cast<size_t>(d)] = static_cast<uint8_t>(value % Radix);
        value /= Radix;
    }
    // The check character weighs 1, so it is the sum of the others (in this field x + x = 0).
    values.back() = 0;
    values.back() = WeightedSum(values);
    return Grouped(values);
}

TPatternCodeResult ReadPatternCode(std::string_view text)
{
    std::vector<uint8_t> values;
    if (TPatternCodeResult read = Values(text, values); read.Error != TPatternCodeError::pcNone) {
        return read;
    }
    const int32_t count = values.front();
    if (count < 1 || count > Slots) {
        return Refused(TPatternCodeError::pcBadCount);
    }
    const int32_t digits = DigitCount(count);
    if (values.size() != static_cast<size_t>(digits + 2)) {
        return Refused(TPatternCodeError::pcBadLength);
    }
    if (WeightedSum(values) != 0) {
        return Refused(TPatternCodeError::pcBadCheck);
    }
    TWide value = 0;
    for (int32_t d = 1; d <= digits; ++d) {
        value = value * Radix + values[static_cast<size_t>(d)];
    }
    if (value >= PatternRange(count)) {
        return Refused(TPatternCodeError::pcNoPattern);
    }
    std::vector<TRect> rectangles = Rectangles(Unrank(value, count), count);
    if (HasEqualAreas(rectangles)) {
        return Refused(TPatternCodeError::pcEqualAreas);
    }
    return {TPatternCodeError::pcNone, std::move(rectangles), 0};
}
