/*
 * Writes dates as "YYYY-MM-DD" and reads them back only in exactly that shape, with years 1 to
 * 9999 and real calendar days. A date that DailyDateText wrote for such a year therefore reads
 * back unchanged. LocalToday takes the date from the local clock.
 */
#include "storage/DailyDate.h"

#include <charconv>
#include <cstdio>

#include <QDate>

namespace {

constexpr int MinYear = 1;
constexpr int MaxYear = 9999;

// Exactly `width` decimal digits at `at`.
std::optional<int> Digits(std::string_view text, size_t at, size_t width)
{
    int value = 0;
    // Only plain digits pass, with no sign or space; the caller has already checked the length, so
    // the index stays inside the text.
    for (size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

std::string DailyDateText(std::chrono::year_month_day date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::optional<std::chrono::year_month_day> ReadDailyDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const std::optional<int> year = Digits(text, 0, 4);
    const std::optional<int> month = Digits(text, 5, 2);
    const std::optional<int> day = Digits(text, 8, 2);
    // "0000" gives year 0 and is refused.
    if (!year || !month || !day || *year < MinYear || *year > MaxYear) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // ok() refuses a month of 13 or a day the month lacks: "2023-02-29" gives nothing, while
    // "2024-02-29" gives a date.
    return date.ok() ? std::optional(date) : std::nullopt;
}

std::chrono::year_month_day LocalToday()
{
    const QDate today = QDate::currentDate();
    return {std::chrono::year(today.year()), std::chrono::month(static_cast<unsigned>(today.month())),
            std::chrono::day(static_cast<unsigned>(today.day()))};
}
