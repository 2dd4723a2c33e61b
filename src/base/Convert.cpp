/*
 * Parses and prints the settings file's integers and booleans. StrToInt strips leading spaces, a
 * sign and a $ or 0x prefix, then ReadMagnitude folds the digits into an unsigned magnitude capped
 * at 2^31, so the sign is applied in 64 bits before narrowing. StrToBool tries a number in the
 * default locale before the words True and False.
 */
#include "base/Convert.h"

#include <QLocale>
#include <QString>
#include <cmath>

#include "base/TextUtils.h"

namespace {

constexpr uint64_t NegativeLimit = uint64_t{1} << 31; // magnitude of INT32_MIN

int DigitValue(char c, int base)
{
    // 99 is at least any base used here, so a character that is no digit fails the check below
    // just as a digit too large for the base does.
    int value = 99;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

// Reads the digits of `text` as one magnitude; stops early once it cannot fit any more,
// so that a long run of digits costs nothing and cannot overflow.
std::optional<uint64_t> ReadMagnitude(std::string_view text, int base)
{
    if (text.empty()) {
        return std::nullopt;
    }
    uint64_t magnitude = 0;
    for (char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0) {
            return std::nullopt;
        }
        magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        // Checked after every digit: the previous magnitude was at most 2^31, so one more step
        // stays far below 2^64.
        if (magnitude > NegativeLimit) {
            return std::nullopt;
        }
    }
    return magnitude;
}

bool StartsWithHexPrefix(std::string_view text)
{
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

} // namespace

std::optional<int32_t> StrToInt(std::string_view text)
{
    size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(pos);
    bool negative = false;
    // A sign or prefix with nothing after it leaves an empty remainder, which ReadMagnitude
    // rejects.
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (StartsWithHexPrefix(text)) {
        base = 16;
        text.remove_prefix(2);
    }
    const std::optional<uint64_t> magnitude = ReadMagnitude(text, base);
    // 2^31 fits only as a negative: "-2147483648" parses, "2147483648" does not.
    if (!magnitude || (!negative && *magnitude == NegativeLimit)) {
        return std::nullopt;
    }
    const int64_t value = negative ? -static_cast<int64_t>(*magnitude) : static_cast<int64_t>(*magnitude);
    return static_cast<int32_t>(value);
}

std::string IntToStr(int32_t value)
{
    return std::to_string(value);
}

std::optional<bool> StrToBool(std::string_view text)
{
    QLocale locale;
    // "1,000" is not a number in a settings file, whatever the locale's grouping.
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double number = locale.toDouble(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), &ok);
    if (ok && std::isfinite(number)) {
        return number != 0.0;
    }
    if (SameText(text, "True")) {
        return true;
    }
    if (SameText(text, "False")) {
        return false;
    }
    return std::nullopt;
}

std::string BoolToStr(bool value)
{
    // -1 stands for true; StrToBool reads any nonzero number back as true.
    return value ? "-1" : "0";
}
