/*
 * Checks the small base types. TRect tests show that Contains includes the left and top edges but
 * not the right and bottom, and that Area is width times height. The Random tests install a
 * TScriptedRandom through TRandomOverride and check that RandomSeed replays the same draws. The
 * last test shows that TNotifyEvent calls a bound member function with the sender.
 */
#include <gtest/gtest.h>

#include "base/NotifyEvent.h"
#include "base/Random.h"
#include "base/Types.h"
#include "support/ScriptedRandom.h"

TEST(RectTest, ContainsIsExclusiveAtRightAndBottom)
{
    // The fields are left, top, right and bottom: 431,315 is inside, while 432 and 316 are
    // outside.
    const TRect r{16, 28, 432, 316};
    struct Case {
        int32_t x, y;
        bool inside;
    } cases[] = {
        {16, 28, true},   {431, 315, true}, {432, 100, false}, {100, 316, false},
        {15, 100, false}, {100, 27, false}, {-5, -5, false},   {431, 28, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST(RectTest, AreaOfTheLargestBoardRectangleFits)
{
    // 432 − 16 = 416 by 328 − 16 = 312; a rectangle of zero width gives 0.
    EXPECT_EQ((TRect{16, 16, 432, 328}.Area()), 416 * 312);
    EXPECT_EQ((TRect{5, 5, 5, 9}.Area()), 0);
}

// Once used up, the script starts over (5, 7, 5). Taken counts only the draws made while the
// override was in place.
TEST(RandomTest, ScriptedSourceIsUsedAndCountsDraws)
{
    TScriptedRandom script({5, 7});
    {
        TRandomOverride guard(script);
        EXPECT_EQ(RandomDraw(), 5);
        EXPECT_EQ(RandomDraw(), 7);
        EXPECT_EQ(RandomDraw(), 5);
    }
    EXPECT_EQ(script.Taken(), 3);
    RandomDraw(); // the program's generator is back in place
    EXPECT_EQ(script.Taken(), 3);
}

// Reseeding with 42 must replay the same 1000 non-negative draws.
TEST(RandomTest, GeneratorStaysInRangeAndReplaysFromItsSeed)
{
    RandomSeed(42);
    std::vector<int32_t> first;
    for (int i = 0; i < 1000; ++i) {
        first.push_back(RandomDraw());
        ASSERT_GE(first.back(), 0);
    }
    RandomSeed(42);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(RandomDraw(), first[static_cast<size_t>(i)]);
    }
}

namespace {
struct Listener : TObject {
    void Handle(TObject* sender) { senders.push_back(sender); }
    std::vector<TObject*> senders;
};
} // namespace

// An event built from an object and a member function tests true. A default one tests false, and
// calling it does nothing.
TEST(NotifyEventTest, CallsTheBoundMemberWithTheSender)
{
    Listener listener;
    TObject sender;
    TNotifyEvent event(&listener, &Listener::Handle);
    ASSERT_TRUE(event);
    event(&sender);
    ASSERT_EQ(listener.senders.size(), 1u);
    EXPECT_EQ(listener.senders[0], &sender);

    TNotifyEvent empty;
    EXPECT_FALSE(empty);
    empty(&sender); // does nothing
}
