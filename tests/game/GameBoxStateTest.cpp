/*
 * Drives the game box from outside and checks what a player or the owner could see. A fixture
 * method puts a fresh box in a given state by the public route. Another applies one input, and the
 * test compares snapshots of state, rectangles, highlight, misses, marker, clouds, counters and
 * back buffer taken before and after. The result is checked against a thirty-row table of states
 * and inputs. Single tests then cover the defaults of a new box and which keys start a game.
 * Others cover what entering a state does, when a tick repaints, painting without a sprite sheet,
 * layer order, and starting from a given pattern.
 */
#include <gtest/gtest.h>

#include <QColor>

#include "GameBoxFixture.h"

namespace {

enum class TInput { Press, Release, Space, Enter, Tick };
// The one effect a table row expects. Each check in the table test is derived from it, so a new
// outcome needs a branch there as well.
enum class TOutcome { Nothing, StartsGame, Removes, TogglesHighlight, MovesMarker, PaintsPicture };

const char* InputName(TInput input)
{
    switch (input) {
    case TInput::Press: return "press";
    case TInput::Release: return "release";
    case TInput::Space: return "Space";
    case TInput::Enter: return "Enter";
    case TInput::Tick: return "tick";
    }
    // Reached only by a value outside the enumerators. It keeps the trace message printable.
    return "?";
}

// What can be seen of the box from outside, to compare before and after an input.
struct TLook {
    TGameState state;
    std::vector<TRect> remaining;
    int32_t selected;
    int32_t misses;
    TPoint marker;
    int32_t clouds;
    // The box's repaint count and the listener's change count. Only their differences across an
    // input are compared.
    int repaints;
    int changes;
    // The back buffer, not the window, so the snapshot does not depend on the event loop.
    QImage picture;
};

// A colour no painter uses, to tell a picture that was painted from one that was not.
constexpr TColor UntouchedColor = 0x00FF00FF;
// Must stay the same colour as UntouchedColor as the back buffer reads it back. The tick input
// fills with one, and the checks compare the corner pixel with the other.
const QColor Untouched(255, 0, 255);

class GameBoxStateTableTest : public GameBoxTest {
protected:
    // Reaches each state the way play would: gsFinished by pressing the perfect order, and gsRetry
    // and gsHalted from a started cross. gsCreated is the untouched box.
    void Enter(TGameState state)
    {
        switch (state) {
        case gsCreated:
            break;
        case gsTitle:
            FBox->SetState(gsTitle);
            break;
        case gsNewGame:
            StartCross();
            break;
        case gsRetry:
            StartCross();
            FBox->SetState(gsRetry);
            break;
        case gsFinished:
            StartCross();
            PressAll(CrossPerfect);
            break;
        case gsHalted:
            StartCross();
            FBox->SetState(gsHalted);
            break;
        }
        ASSERT_EQ(FBox->FState, state);
        // Drains the sounds of getting here, so the effect check later sees only those of the
        // input under test.
        TakeEffects();
        // A pattern is ready should the input start a game.
        FBox->FPattern->FCount = static_cast<int32_t>(CrossSlots.size());
        Script(PatternDraws(CrossSlots));
    }

    void Give(TInput input)
    {
        switch (input) {
        // Rectangle 2's own spot is the one due in the cross, so a press in play removes it
        // without a miss.
        case TInput::Press:
            FBox->PressAt(CrossOwn[2].x, CrossOwn[2].y);
            break;
        case TInput::Release:
            // As if the button had gone down on a shared spot and moved to rectangle 0's.
            FBox->FDownX = CrossShared.x;
            FBox->FDownY = CrossShared.y;
            FBox->ReleaseAt(CrossOwn[0].x, CrossOwn[0].y);
            break;
        case TInput::Space:
            FBox->KeyPressed(32);
            break;
        case TInput::Enter:
            FBox->KeyPressed(13);
            break;
        case TInput::Tick:
            // Fills the buffer with the untouched colour and forces it dirty. Whether the tick
            // painted can then be read from one pixel, whatever the state.
            FBox->FScreen->FBitmap->Canvas().Brush.Color = UntouchedColor;
            FBox->FScreen->FBitmap->Canvas().FillRect(TRect{0, 0, BoardWidth, BoardHeight});
            FBox->FDirty = true;
            FBox->Tick(nullptr);
            break;
        }
    }

    TLook Look() const
    {
        const TGamePattern& pattern = *FBox->FPattern;
        return {FBox->FState, pattern.FRemaining, pattern.FSelected, pattern.FMissCount,
            {FBox->FPlayer->FX, FBox->FPlayer->FY}, FBox->FClouds->Count(), FBox->FRepaints,
            FListener.FCount, BackBuffer()};
    }
};

struct TStateCase {
    TGameState state;
    TInput input;
    TOutcome outcome;
};

// One row for each of the six states and each of the five inputs. Only the title starts a game,
// and gsCreated and gsHalted answer nothing, not even a tick.
const TStateCase StateCases[] = {
    {gsCreated, TInput::Press, TOutcome::Nothing},
    {gsCreated, TInput::Release, TOutcome::Nothing},
    {gsCreated, TInput::Space, TOutcome::Nothing},
    {gsCreated, TInput::Enter, TOutcome::Nothing},
    {gsCreated, TInput::Tick, TOutcome::Nothing},
    {gsTitle, TInput::Press, TOutcome::StartsGame},
    {gsTitle, TInput::Release, TOutcome::Nothing},
    {gsTitle, TInput::Space, TOutcome::StartsGame},
    {gsTitle, TInput::Enter, TOutcome::StartsGame},
    {gsTitle, TInput::Tick, TOutcome::PaintsPicture},
    {gsNewGame, TInput::Press, TOutcome::Removes},
    {gsNewGame, TInput::Release, TOutcome::TogglesHighlight},
    {gsNewGame, TInput::Space, TOutcome::Nothing},
    {gsNewGame, TInput::Enter, TOutcome::Nothing},
    {gsNewGame, TInput::Tick, TOutcome::PaintsPicture},
    {gsRetry, TInput::Press, TOutcome::Removes},
    {gsRetry, TInput::Release, TOutcome::TogglesHighlight},
    {gsRetry, TInput::Space, TOutcome::Nothing},
    {gsRetry, TInput::Enter, TOutcome::Nothing},
    {gsRetry, TInput::Tick, TOutcome::PaintsPicture},
    {gsFinished, TInput::Press, TOutcome::MovesMarker},
    {gsFinished, TInput::Release, TOutcome::Nothing},
    {gsFinished, TInput::Space, TOutcome::Nothing},
    {gsFinished, TInput::Enter, TOutcome::Nothing},
    {gsFinished, TInput::Tick, TOutcome::PaintsPicture},
    {gsHalted, TInput::Press, TOutcome::Nothing},
    {gsHalted, TInput::Release, TOutcome::Nothing},
    {gsHalted, TInput::Space, TOutcome::Nothing},
    {gsHalted, TInput::Enter, TOutcome::Nothing},
    {gsHalted, TInput::Tick, TOutcome::Nothing},
};

} // namespace

TEST_F(GameBoxStateTableTest, EachStateAnswersEachInputAsTheTableSays)
{
    for (const TStateCase& c : StateCases) {
        SCOPED_TRACE(testing::PrintToString(c.state) + ", " + InputName(c.input));
        // The old box goes before SetUp builds a new one, so each row starts from a box that has
        // never played.
        FBox.reset();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(Enter(c.state));
        const TLook before = Look();
        const bool dirtyBefore = FBox->FDirty;
        Give(c.input);
        const TLook after = Look();

        // A started game always lands in gsNewGame and is reported exactly once. Every other row
        // must leave the state and the report count as they were.
        const bool changesState = c.outcome == TOutcome::StartsGame;
        EXPECT_EQ(after.state, changesState ? gsNewGame : c.state);
        EXPECT_EQ(after.changes - before.changes, changesState ? 1 : 0);
        // A tick paints the back buffer again but asks the screen for something only when
        // the picture came out otherwise than the screen has it (here: the marker blinked).
        const bool paints = changesState || c.outcome == TOutcome::PaintsPicture;
        // A painting tick counts as a repaint only when its picture differs from the one before
        // the fill. In gsTitle the marker is not ticked, so the picture comes out the same and no
        // repaint is asked for.
        const bool looksNew = c.outcome == TOutcome::PaintsPicture && after.picture != before.picture;
        EXPECT_EQ(after.repaints - before.repaints, changesState || looksNew ? 1 : 0);
        if (paints) {
            EXPECT_EQ(after.picture, ExpectedPicture());
            EXPECT_NE(after.picture.pixelColor(0, 0), Untouched);
        } else if (c.input == TInput::Tick) {
            EXPECT_EQ(after.picture.pixelColor(0, 0), Untouched) << "a tick that paints nothing";
        }

        std::vector<TRect> remaining = before.remaining;
        if (c.outcome == TOutcome::Removes) {
            // Only rectangle 2 may go: the rest keep their order.
            std::erase(remaining, CrossRects[2]);
        }
        if (c.outcome == TOutcome::StartsGame) {
            remaining.assign(std::begin(CrossRects), std::end(CrossRects));
        }
        EXPECT_EQ(after.remaining, remaining);
        // The removal is the only row that plays a sound, and it plays exactly one click.
        EXPECT_EQ(TakeEffects(), c.outcome == TOutcome::Removes ? std::vector<int>{efClick} : std::vector<int>{});
        EXPECT_EQ(after.misses, before.misses) << "the press took the rectangle that was due";

        const bool marks = c.outcome == TOutcome::Removes || c.outcome == TOutcome::MovesMarker;
        if (marks) {
            EXPECT_EQ(after.marker, CrossOwn[2]);
        } else if (!changesState) {
            EXPECT_EQ(after.marker, before.marker);
        }
        if (c.outcome == TOutcome::TogglesHighlight) {
            ASSERT_NE(Selected(), nullptr);
            EXPECT_EQ(*Selected(), CrossRects[0]);
        } else if (!changesState) {
            EXPECT_EQ(after.selected, before.selected);
        }

        // What needs a picture waits for the next tick; a tick leaves nothing waiting.
        const bool waits = marks || c.outcome == TOutcome::TogglesHighlight;
        // Marker moves and highlight changes leave a picture pending. Otherwise the input keeps
        // what was pending, unless a tick painted it or a state change painted at once. For
        // gsHalted with a press, the flag simply stays as it was.
        EXPECT_EQ(FBox->FDirty, waits || (dirtyBefore && c.input != TInput::Tick && !changesState));
        if (changesState) {
            EXPECT_EQ(FBox->FDownX, -1) << "the release that follows must find no press";
            EXPECT_EQ(FBox->FDownY, -1);
        }
    }
}

TEST_F(GameBoxTest, IsABoardSizedControlThatNeverTakesTheFocus)
{
    EXPECT_EQ(FBox->FState, gsCreated);
    EXPECT_EQ(FBox->FDownX, -1);
    EXPECT_EQ(FBox->FDownY, -1);
    EXPECT_FALSE(FBox->FDirty);
    EXPECT_EQ(FBox->width(), BoardWidth);
    EXPECT_EQ(FBox->height(), BoardHeight);
    EXPECT_EQ(FBox->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(FListener.FCount, 0);
    EXPECT_EQ(FBox->FRepaints, 0);
    EXPECT_FALSE(FBox->FPattern->HasPattern());
    EXPECT_EQ(FBox->FClouds->Count(), 0);
}

TEST_F(GameBoxTest, OnlySpaceAndEnterStartAGameFromTheTitle)
{
    FBox->SetState(gsTitle);
    FBox->FPattern->FCount = static_cast<int32_t>(CrossSlots.size());
    Script(PatternDraws(CrossSlots));
    // The last values carry the Space and Enter codes with a high bit set, or all bits. They must
    // still be ignored, so the box compares the whole key value.
    for (const uint16_t key : {0, 12, 14, 31, 33, 27, 65, 0x20 | 0x100, 0x0D | 0x100, 0xFFFF}) {
        FBox->KeyPressed(key);
        EXPECT_EQ(FBox->FState, gsTitle) << "key " << key;
    }
    // The single change is the SetState to gsTitle above. No key added another.
    EXPECT_EQ(FListener.FCount, 1);
}

TEST_F(GameBoxTest, EveryStateButHaltedIsPaintedAtOnceThenReported)
{
    for (const TGameState state : {gsTitle, gsNewGame, gsRetry, gsFinished}) {
        SCOPED_TRACE(testing::PrintToString(state));
        StartCross();
        // A pretend press, so the reset of the press position can be seen.
        FBox->FDownX = 5;
        FBox->FDownY = 6;
        const int repaints = FBox->FRepaints;
        const int changes = FListener.FCount;
        FBox->SetState(state);
        EXPECT_EQ(FBox->FRepaints, repaints + 1);
        EXPECT_EQ(BackBuffer(), ExpectedPicture());
        ASSERT_EQ(FListener.FCount, changes + 1);
        EXPECT_EQ(FListener.FSender, static_cast<TObject*>(FBox.get()));
        EXPECT_EQ(FListener.FStates.back(), state);
        // The listener counted the repaints when it was called. Equality means the painting came
        // before the report.
        EXPECT_EQ(FListener.FRepaintsSeen, FBox->FRepaints) << "reported before the picture was painted";
        EXPECT_FALSE(FBox->FDirty);
        EXPECT_EQ(FBox->FDownX, -1);
        EXPECT_EQ(FBox->FDownY, -1);
    }
}

TEST_F(GameBoxTest, HaltingNeitherPaintsNorReports)
{
    StartCross();
    // A press on an empty spot moves the marker and leaves a picture pending.
    FBox->PressAt(CrossEmpty.x, CrossEmpty.y);
    ASSERT_TRUE(FBox->FDirty);
    const int repaints = FBox->FRepaints;
    const int changes = FListener.FCount;
    const QImage picture = BackBuffer();

    FBox->SetState(gsHalted);
    EXPECT_EQ(FBox->FDownX, -1);
    EXPECT_EQ(FBox->FRepaints, repaints);
    EXPECT_EQ(FListener.FCount, changes);
    EXPECT_TRUE(FBox->FDirty) << "halting asks for no picture but keeps what was asked";

    // The tick clears the pending flag but paints nothing while halted.
    FBox->Tick(FBox->FTimer.get());
    EXPECT_FALSE(FBox->FDirty);
    EXPECT_EQ(FBox->FRepaints, repaints);
    EXPECT_EQ(BackBuffer(), picture);

    // The owner's way back after an option change.
    FBox->SetState(gsTitle);
    EXPECT_EQ(FBox->FRepaints, repaints + 1);
    EXPECT_EQ(FListener.FCount, changes + 1);
}

TEST_F(GameBoxTest, EnteringAStateDoesItsEntryActions)
{
    // A retry with a cloud and a miss behind it, the marker somewhere on the board.
    StartCross();
    PressAll(CrossOneMiss);
    PressCentre();
    ASSERT_EQ(FBox->FState, gsRetry);
    ASSERT_EQ(FBox->FClouds->Count(), 1);
    FBox->PressAt(CrossOwn[0].x, CrossOwn[0].y);

    // A new game: fresh pattern, first try, marker in the scripted corner, no clouds; the
    // pattern's 48 draws, the corner's 2 and the tick's 1 (a marker between blinks draws).
    FBox->FPlayer->FBlink = 0;
    StartCross();
    // With FBlink at 0, the tick draws once to decide on a blink. That gives 48 draws for the
    // pattern, 2 for the corner and 1 for the tick.
    EXPECT_EQ(FRandom->Taken(), 48 + 2 + 1);
    EXPECT_EQ(FBox->FPattern->FRemaining, FBox->FPattern->FRectangles);
    EXPECT_EQ(FBox->FPattern->FTryCount, 1);
    EXPECT_EQ(FBox->FPattern->FMissCount, 0);
    EXPECT_EQ(FBox->FPattern->FSelected, -1);
    // The scripted corner draws lead to the near corner, 12 pixels in on each side.
    EXPECT_EQ((TPoint{FBox->FPlayer->FX, FBox->FPlayer->FY}), (TPoint{12, 12}));
    EXPECT_EQ(FBox->FClouds->Count(), 0);

    // A retry: the same rectangles again, one cloud more; corner 2, new cloud 2, scatter 2,
    // tick 1. The far corner this time.
    FBox->PressAt(CrossOwn[0].x, CrossOwn[0].y);
    FBox->FPattern->FSelected = 0;
    FBox->FPattern->FMissCount = 3;
    FBox->FPlayer->FBlink = 0;
    // Corner 1,1 picks the far corner. Cloud 100,200 is drawn and then scattered by 30,40, which
    // leaves the cloud at x 40, y 30. The last draw is the tick's.
    Script({1, 1, 100, 200, 30, 40, 1});
    FBox->SetState(gsRetry);
    EXPECT_EQ(FRandom->Taken(), 7);
    EXPECT_EQ(FBox->FPattern->FRemaining, FBox->FPattern->FRectangles);
    EXPECT_EQ(FBox->FPattern->FTryCount, 2);
    EXPECT_EQ(FBox->FPattern->FMissCount, 0);
    EXPECT_EQ(FBox->FPattern->FSelected, -1);
    EXPECT_EQ((TPoint{FBox->FPlayer->FX, FBox->FPlayer->FY}), (TPoint{BoardWidth - 12, BoardHeight - 12}));
    EXPECT_EQ(FBox->FClouds->FPoints, std::vector<TPoint>{(TPoint{40, 30})}) << "scattered after it was added";

    // Back to the title: no pattern, no marker, no clouds, and no draws at all.
    Script({1});
    // The scripted draw is left unused: the title draws neither for the pattern nor for the
    // marker.
    FBox->SetState(gsTitle);
    EXPECT_EQ(FRandom->Taken(), 0);
    EXPECT_FALSE(FBox->FPattern->HasPattern());
    EXPECT_EQ(FBox->FPattern->FRemaining.size(), 0u);
    EXPECT_EQ(FBox->FPattern->FTryCount, 0);
    EXPECT_EQ((TPoint{FBox->FPlayer->FX, FBox->FPlayer->FY}), (TPoint{-1, -1}));
    EXPECT_EQ(FBox->FClouds->Count(), 0);
}

TEST_F(GameBoxTest, ATickRepaintsOnlyWhatChanged)
{
    struct Case {
        const char* name;
        TGameState state;
        bool dirty;
        int32_t draw; // the marker's blink draw: 0 starts a blink
        bool repaints;
        int draws;
        int32_t selected = -1; // the highlight at the tick
    };
    // A dirty flag alone does not repaint when the picture is unchanged. In gsTitle and gsHalted
    // the tick takes no draw at all.
    const Case cases[] = {
        {"in play, nothing changed", gsNewGame, false, 1, false, 1},
        {"in play, the highlight moved", gsNewGame, true, 1, true, 1, 0},
        {"in play, the marker blinks", gsNewGame, false, 0, true, 1},
        {"in play, asked to paint the same picture", gsNewGame, true, 1, false, 1},
        {"finished, the marker blinks", gsFinished, false, 64, true, 1},
        {"title, nothing changed: the marker is not ticked", gsTitle, false, 0, false, 0},
        {"title, asked to paint the same picture", gsTitle, true, 0, false, 0},
        {"halted: the marker is not ticked", gsHalted, true, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCross();
        if (c.state == gsFinished) {
            PressAll(CrossPerfect);
        } else if (c.state != gsNewGame) {
            FBox->SetState(c.state);
        }
        // The screen gets the marker with its eyes open, whatever the ticks so far drew.
        FBox->FPlayer->FBlink = 0;
        FBox->FDirty = true;
        Script({1});
        FBox->Tick(FBox->FTimer.get());
        FBox->FPattern->FSelected = c.selected;
        FBox->FDirty = c.dirty;
        Script({c.draw});
        const int repaints = FBox->FRepaints;
        FBox->Tick(FBox->FTimer.get());
        EXPECT_EQ(FBox->FRepaints - repaints, c.repaints ? 1 : 0);
        EXPECT_EQ(FRandom->Taken(), c.draws);
        EXPECT_FALSE(FBox->FDirty);
        if (c.repaints) {
            EXPECT_EQ(BackBuffer(), ExpectedPicture());
        }
    }
}

TEST_F(GameBoxTest, NothingIsPaintedUntilTheSpriteSheetIsLent)
{
    // Without a sheet, the state change is still reported. The picture stays pending, and the
    // first tick after the sheet is lent paints it.
    FBox->FScreen->FImages = nullptr;
    FBox->SetState(gsTitle);
    EXPECT_EQ(FBox->FRepaints, 0);
    EXPECT_TRUE(FBox->FDirty) << "the picture must still be painted once it can be";
    EXPECT_EQ(FListener.FCount, 1);

    FBox->FScreen->FImages = &Sheet();
    FBox->Tick(FBox->FTimer.get());
    EXPECT_EQ(FBox->FRepaints, 1);
    EXPECT_EQ(BackBuffer(), ExpectedPicture());
}

TEST_F(GameBoxTest, CloudsArePaintedOverTheMarkerOverTheBoard)
{
    StartCross();
    FBox->SetState(gsRetry);
    // The marker half on rectangle 2's frame, a cloud half over the marker.
    FBox->FPlayer->FX = CrossRects[2].left;
    FBox->FPlayer->FY = CrossOwn[2].y;
    FBox->FClouds->FPoints = {{CrossRects[2].left + 14, CrossOwn[2].y}};
    FBox->FDirty = true;
    FBox->Tick(FBox->FTimer.get());
    EXPECT_EQ(BackBuffer(), ExpectedPicture());
}

TEST_F(GameBoxTest, AGivenPatternStartsAsANewGameWithoutGenerating)
{
    // A retry with misses and a cloud, a highlight and the marker moved: all of it goes.
    StartCross();
    PressAll(CrossOneMiss);
    PressCentre();
    ASSERT_EQ(FBox->FState, gsRetry);
    FBox->PressAt(CrossOwn[0].x, CrossOwn[0].y);
    FBox->FPattern->FSelected = 0;
    FBox->FPattern->FMissCount = 2;
    FListener.FStates.clear();
    FBox->FPattern->FCount = 9;
    FBox->FPlayer->FBlink = 0;
    const int repaints = FBox->FRepaints;

    // Only the marker's corner (2 draws) and the tick (1) draw: the pattern is given.
    Script({0, 0, 1});
    const std::vector<TRect> given = {RectOf({2, 5, 1, 4}), RectOf({6, 0, 3, 9})};
    FBox->StartPattern(given);
    EXPECT_EQ(FRandom->Taken(), 3);
    EXPECT_EQ(FBox->FState, gsNewGame);
    EXPECT_EQ(FBox->FPattern->FRectangles, given);
    EXPECT_EQ(FBox->FPattern->FRemaining, given);
    EXPECT_EQ(FBox->FPattern->FTryCount, 1);
    EXPECT_EQ(FBox->FPattern->FMissCount, 0);
    EXPECT_EQ(FBox->FPattern->FSelected, -1);
    EXPECT_EQ(FBox->FPattern->FCount, 9) << "the count option is not the given pattern's";
    EXPECT_EQ((TPoint{FBox->FPlayer->FX, FBox->FPlayer->FY}), (TPoint{12, 12}));
    EXPECT_EQ(FBox->FClouds->Count(), 0);
    EXPECT_EQ((TPoint{FBox->FDownX, FBox->FDownY}), (TPoint{-1, -1}));
    EXPECT_EQ(FListener.FStates, std::vector<TGameState>{gsNewGame});
    EXPECT_EQ(FBox->FRepaints, repaints + 1);
    EXPECT_EQ(BackBuffer(), ExpectedPicture());

    // It plays like any other: Retry brings the same rectangles back.
    FBox->SetState(gsRetry);
    EXPECT_EQ(FBox->FPattern->FRemaining, given);
    EXPECT_EQ(FBox->FPattern->FTryCount, 2);
}
