#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>

// How the counted try of one day's pattern went: the first try of it that ended, anywhere.
struct TDailyResult {
    int32_t TryNumber = 1; // above 1 when earlier tries of the board were given up unfinished
    int32_t Misses = 0;

    // What the streak asks for: the first try, without a miss.
    bool SolvedFirst() const { return TryNumber == 1 && Misses == 0; }

    friend bool operator==(const TDailyResult&, const TDailyResult&) = default;
};

// The days whose pattern was played, each with its counted try, and the figures drawn from
// them. The figures are never stored: whatever the days say, they agree with it.
class TDailyRecord {
public:
    // About eleven years; beyond that the oldest days drop out, so the record stays a small
    // part of the file it lives in.
    static constexpr size_t Capacity = 4000;

    using TDays = std::map<std::chrono::sys_days, TDailyResult>;

    const TDays& Days() const { return FDays; }
    const TDailyResult* Find(std::chrono::year_month_day date) const;

    // Counts `result` for `date` unless that day has one already; false then, and nothing
    // changes: the first ended try of a day is its only counted one. A date that CanHold
    // refuses is refused too.
    bool Add(std::chrono::year_month_day date, TDailyResult result);
    // Valid dates of the years 1 to 9999, the ones the file can write.
    static bool CanHold(std::chrono::year_month_day date);

    int32_t Played() const { return static_cast<int32_t>(FDays.size()); }
    int32_t SolvedFirst() const;
    // The days in a row up to `today` that were solved at the first try. A day not played
    // ends the run, except today, which is not over yet.
    int32_t CurrentStreak(std::chrono::year_month_day today) const;
    int32_t BestStreak() const;

    friend bool operator==(const TDailyRecord&, const TDailyRecord&) = default;

private:
    TDays FDays;
};
