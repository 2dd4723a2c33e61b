/*
 * Keeps each played day keyed by its sys_days, so the map runs oldest to newest. Add refuses
 * invalid or already-counted days and trims from the oldest end. The streak figures are worked out
 * from the map on every call.
 */
#include "storage/DailyRecord.h"

#include <algorithm>

using std::chrono::days;
using std::chrono::sys_days;

const TDailyResult* TDailyRecord::Find(std::chrono::year_month_day date) const
{
    const auto found = FDays.find(sys_days(date));
    return found != FDays.end() ? &found->second : nullptr;
}

bool TDailyRecord::CanHold(std::chrono::year_month_day date)
{
    return date.ok() && date.year() >= std::chrono::year(1) && date.year() <= std::chrono::year(9999);
}

bool TDailyRecord::Add(std::chrono::year_month_day date, TDailyResult result)
{
    if (!CanHold(date) || !FDays.emplace(sys_days(date), result).second) {
        return false;
    }
    while (FDays.size() > Capacity) {
        FDays.erase(FDays.begin());
    }
    return true;
}

int32_t TDailyRecord::SolvedFirst() const
{
    return static_cast<int32_t>(
        std::count_if(FDays.begin(), FDays.end(), [](const auto& day) { return day.second.SolvedFirst(); }));
}

int32_t TDailyRecord::CurrentStreak(std::chrono::year_month_day today) const
{
    sys_days day = sys_days(today);
    // If today has not been played yet, the run is not broken and counting starts from yesterday.
    // With Jan 3 and 4 solved first and no Jan 5, today Jan 5 gives 2; a played but missed today
    // gives 0.
    if (!FDays.contains(day)) {
        day -= days(1);
    }
    int32_t streak = 0;
    for (auto found = FDays.find(day); found != FDays.end() && found->second.SolvedFirst();
         found = FDays.find(day)) {
        ++streak;
        day -= days(1);
    }
    return streak;
}

int32_t TDailyRecord::BestStreak() const
{
    int32_t best = 0;
    int32_t run = 0;
    sys_days previous{};
    for (const auto& [day, result] : FDays) {
        if (!result.SolvedFirst()) {
            run = 0;
        } else {
            // A gap of more than one day, or the first solved day (run 0, previous still the
            // epoch), starts a new run: Jan 1, 2 and 4 solved give runs 1, 2, 1, so best is 2.
            run = run > 0 && day - previous == days(1) ? run + 1 : 1;
            best = std::max(best, run);
        }
        previous = day;
    }
    return best;
}
