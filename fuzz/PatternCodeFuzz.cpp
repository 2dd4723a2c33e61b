// libFuzzer entry for reading a pattern code as a player pastes one. Reading must not crash
// and must depend only on the code's canonical text: the input without blanks and dashes,
// upper-cased, O read as 0 and I, L as 1, in groups of four. A code it accepts must be a
// pattern that generating could make, whose own code is that canonical text, and which
// reads back to the same rectangles; a code it refuses must leave no rectangles behind, and
// name the first character outside the code alphabet exactly when there is one.
// The test build runs it over its seeds; scripts/fuzz-patterncode.sh fuzzes it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "game/GamePatternCode.h"

namespace {

constexpr std::string_view CodeAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

[[noreturn]] void Broken(const char* what, std::string_view text)
{
    std::fprintf(stderr, "pattern code reading broken: %s\ncode: \"", what);
    for (const char c : text) {
        std::fprintf(stderr, "\\x%02X", static_cast<unsigned char>(c));
    }
    std::fprintf(stderr, "\"\n");
    std::abort();
}

// Dashes and the blanks of the C locale separate groups and are skipped.
bool IsSeparator(char c)
{
    return c == '-' || c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char CanonicalCharacter(char c)
{
    if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
    }
    if (c == 'O') {
        return '0';
    }
    return c == 'I' || c == 'L' ? '1' : c;
}

std::string CanonicalCode(std::string_view text)
{
    std::string code;
    size_t kept = 0;
    for (const char c : text) {
        if (IsSeparator(c)) {
            continue;
        }
        if (kept > 0 && kept % 4 == 0) {
            code += '-';
        }
        code += CanonicalCharacter(c);
        ++kept;
    }
    return code;
}

// The first character that is neither a separator nor, read canonically, a code character.
std::optional<char> FirstBadCharacter(std::string_view text)
{
    for (const char c : text) {
        if (!IsSeparator(c) && CodeAlphabet.find(CanonicalCharacter(c)) == std::string_view::npos) {
            return c;
        }
    }
    return std::nullopt;
}

void CheckRefused(std::string_view text, const TPatternCodeResult& read)
{
    if (!read.Rectangles.empty()) {
        Broken("a refused code left rectangles", text);
    }
    const std::optional<char> bad = FirstBadCharacter(text);
    if ((read.Error == TPatternCodeError::pcBadCharacter) != bad.has_value()) {
        Broken("a bad character missed, or one seen where there is none", text);
    }
    if (read.BadCharacter != bad.value_or(0)) {
        Broken("not the first bad character named", text);
    }
}

void CheckAccepted(std::string_view text, const TPatternCodeResult& read)
{
    if (!IsPossiblePattern(read.Rectangles)) {
        Broken("accepted an impossible pattern", text);
    }
    const std::string code = PatternCode(read.Rectangles);
    if (code != CanonicalCode(text)) {
        Broken("accepted code does not encode back to its canonical text", text);
    }
    const TPatternCodeResult again = ReadPatternCode(code);
    if (again.Error != TPatternCodeError::pcNone || again.Rectangles != read.Rectangles) {
        Broken("own code reads back differently", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TPatternCodeResult read = ReadPatternCode(text);
    const TPatternCodeResult canonical = ReadPatternCode(CanonicalCode(text));
    if (canonical.Error != read.Error || canonical.Rectangles != read.Rectangles) {
        Broken("reading depends on more than the canonical text", text);
    }
    if (read.Error == TPatternCodeError::pcNone) {
        CheckAccepted(text, read);
    } else {
        CheckRefused(text, read);
    }
    return 0;
}
