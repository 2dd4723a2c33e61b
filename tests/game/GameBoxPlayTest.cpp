/*
 * Plays the cross pattern on the fixture's box and checks the rules of a try: which presses remove
 * a rectangle and at what cost in misses, how releases move the highlight, what ShowAnswer costs,
 * how the centre square leaves the result for a new pattern or a retry, and how clouds pile up
 * with retries. Each test or table row begins with StartCross, so the pattern and the scripted
 * draws are the same every time, and results are read straight from the box's fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "GameBoxFixture.h"

namespace {

TPoint Marker(const TGameBox& box)
{
    return {box.FPlayer->FX, box.FPlayer->FY};
}

} // namespace

TEST_F(GameBoxTest, APerfectTryClearsTheCloudsAndTheCentreStartsANewPattern)
{
    // Two tries with misses, each followed by the centre, leave a retry with two clouds.
    StartCross();
    PressAll(CrossOneMiss);
    PressCentre();
    PressAll(CrossOneMiss);
    PressCentre();
    ASSERT_EQ(FBox->FState, gsRetry);
    ASSERT_EQ(FBox->FClouds->Count(), 2);
    // Clears earlier sounds so the check below sees only the perfect try's.
    TakeEffects();

    for (const TPoint& spot : CrossPerfect) {
        FBox->PressAt(spot.x, spot.y);
        EXPECT_EQ(FBox->FPattern->FMissCount, 0);
    }
    EXPECT_EQ(FBox->FState, gsFinished);
    EXPECT_EQ(FListener.FStates.back(), gsFinished);
    // One click per rectangle taken, then efGood once the board is empty with no misses.
    EXPECT_EQ(TakeEffects(), (std::vector<int>{efClick, efClick, efClick, efGood}));
    EXPECT_EQ(FBox->FClouds->Count(), 0);
    EXPECT_EQ(Marker(*FBox), CrossPerfect.back());
    // The back buffer already matches without a Tick, so the result does not wait for the timer.
    EXPECT_EQ(BackBuffer(), ExpectedPicture()) << "the result is painted at once";

    // Two nested squares: RectOf gives (48, 40)-(400, 304) and (96, 76)-(352, 268); their areas
    // differ, as PatternDraws needs for one attempt.
    const std::vector<TSlots> next = {{2, 2, 2, 2}, {5, 5, 5, 5}};
    // The count must match the scripted rectangles before the centre makes the generator draw.
    FBox->FPattern->FCount = 2;
    Script(PatternDraws(next));
    PressCentre();
    EXPECT_EQ(FBox->FState, gsNewGame);
    EXPECT_EQ(FBox->FPattern->FRectangles, (std::vector<TRect>{RectOf(next[0]), RectOf(next[1])}));
    EXPECT_EQ(FBox->FPattern->FRemaining, FBox->FPattern->FRectangles);
    // A new pattern starts counting tries again from 1, and leaves no clouds.
    EXPECT_EQ(FBox->FPattern->FTryCount, 1);
    EXPECT_EQ(FBox->FClouds->Count(), 0);
    EXPECT_TRUE(TakeEffects().empty());
}

TEST_F(GameBoxTest, ATryWithMissesKeepsTheCloudsAndTheCentreRetriesWithOneMore)
{
    StartCross();
    PressAll(CrossOneMiss);
    PressCentre();
    ASSERT_EQ(FBox->FState, gsRetry);
    ASSERT_EQ(FBox->FClouds->Count(), 1);
    TakeEffects();

    // Rectangle 0 is free to take but not due: taken all the same, at the price of a miss.
    FBox->PressAt(CrossOwn[0].x, CrossOwn[0].y);
    EXPECT_EQ(FBox->FPattern->FMissCount, 1);
    EXPECT_EQ(FBox->FPattern->RemainingCount(), 2);
    // Taking a rectangle out of turn sounds only a click; the miss is heard when the try ends.
    EXPECT_EQ(TakeEffects(), std::vector<int>{efClick});
    PressAll({CrossOwn[2], CrossOwn[1]});
    EXPECT_EQ(FBox->FState, gsFinished);
    EXPECT_EQ(FBox->FPattern->FMissCount, 1);
    // A try ending with misses ends on efMiss instead of efGood.
    EXPECT_EQ(TakeEffects(), (std::vector<int>{efClick, efClick, efMiss}));
    EXPECT_EQ(FBox->FClouds->Count(), 1);

    PressCentre();
    EXPECT_EQ(FBox->FState, gsRetry);
    EXPECT_EQ(FBox->FPattern->FRectangles, std::vector<TRect>(std::begin(CrossRects), std::end(CrossRects)));
    EXPECT_EQ(FBox->FPattern->FRemaining, FBox->FPattern->FRectangles);
    // The first try and the retry came before, so the centre starts try 3, with misses back at 0
    // and one more cloud.
    EXPECT_EQ(FBox->FPattern->FTryCount, 3);
    EXPECT_EQ(FBox->FPattern->FMissCount, 0);
    EXPECT_EQ(FBox->FClouds->Count(), 2);
}

TEST_F(GameBoxTest, RetriesStopAddingCloudsAtThirtyTwo)
{
    StartCross();
    for (int32_t retry = 1; retry <= 33; ++retry) {
        PressAll(CrossOneMiss);
        ASSERT_EQ(FBox->FState, gsFinished);
        PressCentre();
        ASSERT_EQ(FBox->FState, gsRetry);
        // Clouds grow by one per retry until TGameClouds::MaxCount, then stay there.
        EXPECT_EQ(FBox->FClouds->Count(), std::min(retry, TGameClouds::MaxCount)) << "retry " << retry;
    }
    // The first try plus 33 retries.
    EXPECT_EQ(FBox->FPattern->FTryCount, 34);
}

TEST_F(GameBoxTest, APressRemovesOnlyWhatNoOtherRectangleCovers)
{
    struct Case {
        const char* name;
        TPoint at;
        int removed; // index into CrossRects, or -1
        int32_t misses;
        bool markerMoves;
    };
    // Edges: a rectangle covers its left column but not its right one. A spot under two or more
    // rectangles is ignored altogether, leaving the marker and the picture as they were, while
    // empty and off-board spots only move the marker.
    const Case cases[] = {
        {"the due rectangle's own spot", CrossOwn[2], 2, 0, true},
        {"another rectangle's own spot", CrossOwn[1], 1, 1, true},
        {"a spot two rectangles share", CrossShared, -1, 0, false},
        {"the centre, under all three", BoardCentre, -1, 0, false},
        {"a spot no rectangle covers", CrossEmpty, -1, 0, true},
        {"left of the board", {-10, 150}, -1, 0, true},
        {"below the board", {200, BoardHeight}, -1, 0, true},
        {"a rectangle's right edge, which it does not cover", {CrossRects[0].right, 150}, -1, 0, true},
        {"a rectangle's top-left pixel", {CrossRects[0].left, 150}, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCross();
        TakeEffects();
        const TPoint marker = Marker(*FBox);
        FBox->PressAt(c.at.x, c.at.y);

        std::vector<TRect> remaining(std::begin(CrossRects), std::end(CrossRects));
        if (c.removed >= 0) {
            remaining.erase(remaining.begin() + c.removed);
        }
        EXPECT_EQ(FBox->FPattern->FRemaining, remaining);
        EXPECT_EQ(FBox->FPattern->FMissCount, c.misses);
        EXPECT_EQ(TakeEffects(), c.removed >= 0 ? std::vector<int>{efClick} : std::vector<int>{});
        EXPECT_EQ(Marker(*FBox), c.markerMoves ? c.at : marker);
        // Every press that moves the marker marks the picture dirty.
        EXPECT_EQ(FBox->FDirty, c.markerMoves) << "an ignored press asks for no picture";
        EXPECT_EQ(FBox->FState, gsNewGame);
        // The press position is kept for every press, even an ignored one, for the release that
        // follows.
        EXPECT_EQ(FBox->FDownX, c.at.x);
        EXPECT_EQ(FBox->FDownY, c.at.y);
    }
}

TEST_F(GameBoxTest, OnlyAReleaseOnAnotherSpotOfOneRectangleTogglesTheHighlight)
{
    struct Case {
        const char* name;
        int before;                 // highlighted rectangle of CrossRects, or -1
        std::optional<TPoint> down; // where the button went down, if it did on the board
        TPoint up;
        int after;
    };
    // Both stay on the row of CrossOwn[0], so only x is off the board.
    const TPoint outsideLeft = {-3, CrossOwn[0].y};
    const TPoint outsideRight = {BoardWidth + 50, CrossOwn[0].y};
    // In the first three rows the press itself takes a rectangle: taking the highlighted one drops
    // the highlight, taking another keeps the highlight on the same rectangle. Otherwise only a
    // release on a spot of one rectangle, away from the press, changes the highlight.
    const Case cases[] = {
        {"press and release on a shared spot", 1, BoardCentre, BoardCentre, 1},
        {"press and release on a spot of one rectangle", 1, CrossOwn[0], CrossOwn[0], 1},
        {"press and release on the highlighted rectangle's spot", 1, CrossOwn[1], CrossOwn[1], -1},
        {"press and release on an empty spot", 1, CrossEmpty, CrossEmpty, 1},
        {"release on a rectangle's own spot highlights it", -1, BoardCentre, CrossOwn[0], 0},
        {"release on the highlighted one takes the highlight off", 0, BoardCentre, CrossOwn[0], -1},
        {"release on another one moves the highlight", 0, CrossShared, CrossOwn[1], 1},
        {"release on a shared spot", 1, BoardCentre, CrossShared, 1},
        {"release on an empty spot", 1, BoardCentre, CrossEmpty, 1},
        {"release without a press", -1, std::nullopt, CrossOwn[0], -1},
        {"release left of the board", 1, BoardCentre, outsideLeft, 1},
        {"release right of the board", 1, BoardCentre, outsideRight, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCross();
        // An index into FRemaining, which right after StartCross equals CrossRects.
        FBox->FPattern->FSelected = c.before;
        if (c.down) {
            FBox->PressAt(c.down->x, c.down->y);
        }
        // Read after the press, so the check below sees only what the release adds: it marks the
        // picture dirty only when the highlight changed.
        const bool dirty = FBox->FDirty;
        FBox->ReleaseAt(c.up.x, c.up.y);
        if (c.after < 0) {
            EXPECT_EQ(Selected(), nullptr);
        } else {
            ASSERT_NE(Selected(), nullptr);
            EXPECT_EQ(*Selected(), CrossRects[c.after]);
        }
        EXPECT_EQ(FBox->FDirty, dirty || c.before != c.after);
    }
}

// The due rectangle is the largest left: rectangle 2 at 320 x 240, then 1 at 176 x 312, then 0 at
// 416 x 120, which is the order of CrossPerfect.
TEST_F(GameBoxTest, ShowAnswerHighlightsTheDueRectangleForAMiss)
{
    StartCross();
    const int repaints = FBox->FRepaints;
    FBox->ShowAnswer();
    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(*Selected(), CrossRects[2]);
    EXPECT_EQ(FBox->FPattern->FMissCount, 1);
    EXPECT_TRUE(FBox->FDirty);
    // ShowAnswer only marks the picture dirty; the repaint comes with the next Tick.
    EXPECT_EQ(FBox->FRepaints, repaints) << "the highlight waits for the next tick";
    FBox->Tick(FBox->FTimer.get());
    EXPECT_EQ(BackBuffer(), ExpectedPicture());

    // Taking the highlighted rectangle leaves the answer due next unshown.
    FBox->PressAt(CrossOwn[2].x, CrossOwn[2].y);
    EXPECT_EQ(Selected(), nullptr);
    FBox->ShowAnswer();
    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(*Selected(), CrossRects[1]);
    EXPECT_EQ(FBox->FPattern->FMissCount, 2);
}

TEST_F(GameBoxTest, ShowAnswerOnAnEmptyBoardStillCostsAMiss)
{
    StartCross();
    PressAll(CrossPerfect);
    ASSERT_EQ(FBox->FState, gsFinished);
    ASSERT_EQ(FBox->FPattern->FMissCount, 0);
    // With nothing left to show, ShowAnswer highlights nothing but still adds a miss each time,
    // and the state stays gsFinished.
    FBox->ShowAnswer();
    EXPECT_EQ(FBox->FPattern->FSelected, -1);
    EXPECT_EQ(FBox->FPattern->FMissCount, 1);
    EXPECT_TRUE(FBox->FDirty);
    FBox->ShowAnswer();
    EXPECT_EQ(FBox->FPattern->FMissCount, 2);
    EXPECT_EQ(FBox->FState, gsFinished);

    PressCentre();
    EXPECT_EQ(FBox->FState, gsRetry) << "the misses the answers cost make the next try a retry";
}

TEST_F(GameBoxTest, OnlyTheCentreSquareLeavesTheResult)
{
    struct Case {
        TPoint at;
        bool leaves;
    };
    // Per these rows the square takes x from 213 to 235 and y from 161 to 183, both ends included;
    // one pixel past any side, and the int extremes, do not leave the result.
    const Case cases[] = {
        {{213, 161}, true},
        {{235, 183}, true},
        {{213, 183}, true},
        {{235, 161}, true},
        {BoardCentre, true},
        {{212, 172}, false},
        {{236, 172}, false},
        {{224, 160}, false},
        {{224, 184}, false},
        {{212, 160}, false},
        {{INT_MIN, INT_MIN}, false},
        {{INT_MAX, INT_MAX}, false},
        {{INT_MIN, BoardCenterY}, false},
        {{BoardCenterX, INT_MAX}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.at));
        StartCross();
        PressAll(CrossPerfect);
        ASSERT_EQ(FBox->FState, gsFinished);
        // Scripted again so that, when the press leaves the result, the new pattern is the cross
        // once more and the marker starts at the scripted corner.
        Script(PatternDraws(CrossSlots));
        const int changes = FListener.FCount;
        const int repaints = FBox->FRepaints;
        FBox->PressAt(c.at.x, c.at.y);
        EXPECT_EQ(Marker(*FBox), (c.leaves ? TPoint{12, 12} : c.at)) << "the new try's marker starts in a corner";
        if (c.leaves) {
            EXPECT_EQ(FBox->FState, gsNewGame);
            EXPECT_EQ(FListener.FCount, changes + 1);
        } else {
            EXPECT_EQ(FBox->FState, gsFinished);
            EXPECT_EQ(FListener.FCount, changes);
            // A press that stays on the result only moves the marker: no OnChange, and no repaint
            // until the next tick.
            EXPECT_EQ(FBox->FRepaints, repaints) << "the moved marker waits for the next tick";
            EXPECT_TRUE(FBox->FDirty);
        }
    }
}
