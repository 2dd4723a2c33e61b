#include <gtest/gtest.h>

#include "base/Clock.h"
#include "support/ScriptedClock.h"

TEST(ClockTest, SystemClockAdvancesWithSleep)
{
    const uint32_t before = timeGetTime();
    Sleep(20);
    // Modular difference, as every user of the clock takes it.
    const uint32_t elapsed = timeGetTime() - before;
    EXPECT_GE(elapsed, 20u);
    EXPECT_LT(elapsed, 10000u);
}

TEST(ClockTest, OverrideIsScopedAndNests)
{
    TScriptedClock outer(4294967290u);
    TScriptedClock inner(44);
    {
        TClockOverride useOuter(outer);
        EXPECT_EQ(timeGetTime(), 4294967290u);
        {
            TClockOverride useInner(inner);
            EXPECT_EQ(timeGetTime(), 44u);
        }
        outer.Set(7);
        EXPECT_EQ(timeGetTime(), 7u);
    }
    EXPECT_EQ(outer.Reads(), 2);
    EXPECT_EQ(inner.Reads(), 1);
    // Back on the system clock, which the scripted readings no longer show.
    const uint32_t before = timeGetTime();
    Sleep(2);
    EXPECT_GE(timeGetTime() - before, 2u);
}
