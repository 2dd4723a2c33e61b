#include "game/GamePattern.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/Random.h"
#include "game/GamePatternGrid.h"

namespace {

// Shuffles 0..11 by exchanging each position with one drawn from all twelve (not the
// Fisher-Yates range, so slightly uneven). Which board a sequence of draws makes is part of
// the game: a recorded sequence must keep making the same pattern, so this stays as it is.
std::array<int32_t, TGamePattern::MaxCount> Permutation()
{
    std::array<int32_t, TGamePattern::MaxCount> p{};
    for (int32_t i = 0; i < TGamePattern::MaxCount; ++i) {
        p[i] = i;
    }
    for (int32_t i = 0; i < TGamePattern::MaxCount; ++i) {
        const int32_t j = RandomDraw() % TGamePattern::MaxCount;
        std::swap(p[i], p[j]);
    }
    return p;
}

} // namespace

void TGamePattern::Clear()
{
    FRectangles.clear();
    FRemaining.clear();
    FSelected = -1;
    FTryCount = 0;
    FMissCount = 0;
}

void TGamePattern::Generate()
{
    Clear();
    // A count outside 1..12 would index past the permutation; use the nearest valid one.
    FRectangles.resize(static_cast<size_t>(std::clamp(FCount, 1, MaxCount)));
    do {
        AssignCoordinates();
    } while (HasEqualAreas(FRectangles));
}

// One attempt: four passes, each a fresh permutation of twelve draws, in the grid's order
// of edges.
void TGamePattern::AssignCoordinates()
{
    for (const TGridEdge& edge : GridEdges) {
        const auto p = Permutation();
        for (size_t k = 0; k < FRectangles.size(); ++k) {
            FRectangles[k].*edge.Field = edge.Coordinate(p[k]);
        }
    }
}

void TGamePattern::StartTry()
{
    FRemaining = FRectangles;
    FSelected = -1;
    ++FTryCount;
    FMissCount = 0;
}

void TGamePattern::RemoveAt(int32_t index)
{
    FRemaining.erase(FRemaining.begin() + index);
    if (FSelected == index) {
        FSelected = -1;
    } else if (FSelected > index) {
        --FSelected;
    }
}

int32_t TGamePattern::IndexAt(int32_t x, int32_t y) const
{
    for (size_t i = 0; i < FRemaining.size(); ++i) {
        if (FRemaining[i].Contains(x, y)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

uint8_t TGamePattern::CoverCount(int32_t x, int32_t y) const
{
    return static_cast<uint8_t>(std::count_if(FRemaining.begin(), FRemaining.end(),
        [x, y](const TRect& r) { return r.Contains(x, y); }));
}

// A rectangle always covers its own corners, so a count of 1 means no other one does.
bool TGamePattern::HasFreeCorner(int32_t index) const
{
    const TRect& r = FRemaining[static_cast<size_t>(index)];
    const TPoint corners[] = {
        {r.left, r.top}, {r.right - 1, r.top}, {r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}};
    return std::any_of(std::begin(corners), std::end(corners),
        [this](const TPoint& c) { return CoverCount(c.x, c.y) <= 1; });
}

// The largest remaining rectangle that the player can still reach at one of its corners;
// ties keep the lower index because a later one must be strictly larger.
int32_t TGamePattern::ExpectedIndex() const
{
    int32_t best = 0;
    int32_t result = -1;
    for (int32_t i = 0; i < RemainingCount(); ++i) {
        const int32_t area = FRemaining[static_cast<size_t>(i)].Area();
        if (area > best && HasFreeCorner(i)) {
            best = area;
            result = i;
        }
    }
    return result;
}

int32_t TGamePattern::RemainingCount() const
{
    return static_cast<int32_t>(FRemaining.size());
}

bool TGamePattern::HasPattern() const
{
    return !FRectangles.empty();
}
