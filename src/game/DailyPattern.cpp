#include "game/DailyPattern.h"

#include <array>
#include <utility>

#include "game/GamePatternGrid.h"

namespace {

// Mixed into every date's seed, so that the daily patterns are not the plain SplitMix64
// streams of small numbers.
constexpr uint64_t DailySalt = 0x51'75'69'6C'6C'6F'72'79; // "Quillory"

constexpr int32_t MondayCount = 4;

// A Fisher-Yates shuffle of the twelve slots of one edge.
std::array<int32_t, GridSlots> Permutation(TSplitMix64& random)
{
    std::array<int32_t, GridSlots> p{};
    for (int32_t i = 0; i < GridSlots; ++i) {
        p[static_cast<size_t>(i)] = i;
    }
    for (int32_t i = GridSlots - 1; i > 0; --i) {
        const auto j = static_cast<int32_t>(random.Below(static_cast<uint32_t>(i + 1)));
        std::swap(p[static_cast<size_t>(i)], p[static_cast<size_t>(j)]);
    }
    return p;
}

void AssignCoordinates(std::vector<TRect>& rectangles, TSplitMix64& random)
{
    for (const TGridEdge& edge : GridEdges) {
        const auto p = Permutation(random);
        for (size_t k = 0; k < rectangles.size(); ++k) {
            rectangles[k].*edge.Field = edge.Coordinate(p[k]);
        }
    }
}

} // namespace

uint64_t TSplitMix64::Next()
{
    FState += 0x9E3779B97F4A7C15u;
    uint64_t z = FState;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

int32_t DailyCount(std::chrono::year_month_day date)
{
    // iso_encoding: Monday 1 to Sunday 7.
    const auto day = std::chrono::weekday(std::chrono::sys_days(date)).iso_encoding();
    return MondayCount + static_cast<int32_t>(day) - 1;
}

std::vector<TRect> DailyPattern(std::chrono::year_month_day date)
{
    // Days since 1970-01-01, negative before it; the cast keeps the seed's bits the same
    // wherever the count is stored wider.
    const auto days = std::chrono::sys_days(date).time_since_epoch().count();
    TSplitMix64 random(DailySalt ^ static_cast<uint64_t>(static_cast<int64_t>(days)));
    std::vector<TRect> rectangles(static_cast<size_t>(DailyCount(date)));
    do {
        AssignCoordinates(rectangles, random);
    } while (HasEqualAreas(rectangles));
    return rectangles;
}
