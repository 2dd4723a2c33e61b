#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Dates of the daily record as they are written and shown: "2027-01-04", the same in every
// language, so that a result line reads alike wherever it is pasted.

// Years 1 to 9999 only, the ones four digits hold.
std::string DailyDateText(std::chrono::year_month_day date);

// A date written as DailyDateText writes it, nothing before or after; none for anything
// else, a day that the month lacks included ("2027-02-30").
std::optional<std::chrono::year_month_day> ReadDailyDate(std::string_view text);

// The player's local calendar date now.
std::chrono::year_month_day LocalToday();
