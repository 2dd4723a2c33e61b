/*
 * Drives a shown game box widget through Qt's test mouse events and event loop, checking which
 * presses play, how a press and its release pick the highlighted rectangle, when painting happens,
 * and how zoom maps screen pixels back to board pixels. GameBoxOnScreenTest builds on the
 * GameBoxTest fixture, shows the box and waits for it to be exposed before each test; its OnScreen
 * reads back what the window system holds so it can be compared with the back buffer.
 * GameBoxLiveTest makes its own TWatchedBox with the sprite sheet, a change listener and a
 * recording sound player, so the real frame timer runs. That timer's steps are checked for
 * painting and for destroying boxes while it runs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <chrono>
#include <memory>

#include "GameBoxFixture.h"
#include "support/TestPictures.h"
#include "support/OwnSpot.h"
#include "support/Watchdog.h"

namespace {

// Board coordinates map one to one onto widget coordinates at zoom 1; the zoomed test multiplies
// the result by the zoom.
QPoint At(const TPoint& p)
{
    return {p.x, p.y};
}

// The box on screen, as a player sees it.
class GameBoxOnScreenTest : public GameBoxTest {
protected:
    void SetUp() override
    {
        GameBoxTest::SetUp();
        FBox->show();
        // An ASSERT in SetUp ends the test here, so no press or grab is sent to a window that
        // never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FBox.get()));
    }

    // What the window system holds of the box now, without asking it to paint again.
    QImage OnScreen() const
    {
        QScreen* screen = FBox->screen();
        // Converted to RGB32 so it can be compared pixel for pixel with the back buffer images
        // used below.
        return screen->grabWindow(FBox->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace

// Each case starts a fresh three-rectangle cross: a left press on rectangle 2's own spot, with or
// without modifiers, removes it (3 left becomes 2) and yields one click effect; right and middle
// presses change nothing and yield no effect.
TEST_F(GameBoxOnScreenTest, OnlyTheLeftButtonPlays)
{
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool plays;
    };
    const Case cases[] = {
        {Qt::LeftButton, Qt::NoModifier, true},
        {Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, true},
        {Qt::RightButton, Qt::NoModifier, false},
        {Qt::MiddleButton, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << ", modifiers " << c.modifiers.toInt());
        StartCross();
        // Drains the effects of starting the game, so the check after the press sees only what the
        // press caused.
        TakeEffects();
        QTest::mousePress(FBox.get(), c.button, c.modifiers, At(CrossOwn[2]));
        EXPECT_EQ(FBox->FPattern->RemainingCount(), c.plays ? 2 : 3);
        EXPECT_EQ(TakeEffects(), c.plays ? std::vector<int>{efClick} : std::vector<int>{});
        QTest::mouseRelease(FBox.get(), c.button, c.modifiers, At(CrossOwn[2]));

        // Down on the centre, which the other two share, up on rectangle 0's own spot.
        QTest::mousePress(FBox.get(), c.button, c.modifiers, At(BoardCentre));
        QTest::mouseRelease(FBox.get(), c.button, c.modifiers, At(CrossOwn[0]));
        if (c.plays) {
            ASSERT_NE(Selected(), nullptr);
            EXPECT_EQ(*Selected(), CrossRects[0]);
        } else {
            EXPECT_EQ(Selected(), nullptr);
            // A down position of -1 is what the box keeps when no press is recorded, which is why
            // the release then selects nothing.
            EXPECT_EQ(FBox->FDownX, -1) << "a press of another button is not a press";
        }
    }
}

// The press that leaves the title is used up by the state change; the release over rectangle 0
// then neither selects nor removes anything, so all 3 rectangles remain.
TEST_F(GameBoxOnScreenTest, AClickOnTheTitleStartsAGameAndItsReleaseDoesNothing)
{
    FBox->SetState(gsTitle);
    FBox->FPattern->FCount = static_cast<int32_t>(CrossSlots.size());
    // The scripted draws give the new game the cross slots, so CrossOwn spots hit its rectangles.
    Script(PatternDraws(CrossSlots));
    // The release lands on a spot of one rectangle: were the press still recorded, it
    // would highlight it.
    QTest::mousePress(FBox.get(), Qt::LeftButton, {}, At(CrossOwn[0]));
    ASSERT_EQ(FBox->FState, gsNewGame);
    QTest::mouseRelease(FBox.get(), Qt::LeftButton, {}, At(CrossOwn[0]));
    EXPECT_EQ(FBox->FPattern->FSelected, -1);
    EXPECT_EQ(FBox->FPattern->RemainingCount(), 3);
}

// The first press of the double click removes rectangle 1; the later press lands where it was and
// is counted as one miss, leaving 2 rectangles.
TEST_F(GameBoxOnScreenTest, ADoubleClickPressesAgain)
{
    StartCross();
    QTest::mouseDClick(FBox.get(), Qt::LeftButton, {}, At(CrossOwn[1]));
    QTest::mouseRelease(FBox.get(), Qt::LeftButton, {}, At(CrossOwn[1]));
    EXPECT_EQ(FBox->FPattern->RemainingCount(), 2);
    EXPECT_EQ(FBox->FPattern->FMissCount, 1);
}

TEST_F(GameBoxOnScreenTest, TheScreenShowsTheBackBufferAfterAPress)
{
    // A real pattern of six, one retry in, so that the picture has clouds.
    FRandomGuard.reset();
    RandomSeed(11);
    FBox->FPattern->FCount = 6;
    FBox->SetState(gsNewGame);
    // Going from a new game to a retry gives one try already made, which is what brings clouds
    // into the picture.
    FBox->SetState(gsRetry);
    const TPoint spot = OwnSpot(*FBox->FPattern, FBox->FPattern->ExpectedIndex());
    // A negative x would mean no spot belonging to the expected rectangle alone was found.
    ASSERT_GE(spot.x, 0);

    // Paints are counted from here, so the checks below count only what the press and the tick
    // cause.
    const int paints = FBox->FPaints;
    QTest::mousePress(FBox.get(), Qt::LeftButton, {}, At(spot));
    QTest::mouseRelease(FBox.get(), Qt::LeftButton, {}, At(spot));
    ASSERT_EQ(FBox->FPattern->RemainingCount(), 5);
    EXPECT_EQ(FBox->FPaints, paints) << "nothing reaches the screen before the tick";
    FBox->ShowAnswer();
    FBox->Tick(FBox->FTimer.get());
    EXPECT_EQ(FBox->FPaints, paints) << "the tick asks for a paint; it does not paint inside itself";
    QCoreApplication::processEvents();
    EXPECT_EQ(FBox->FPaints, paints + 1) << "the event loop paints what the tick asked for, once";

    const QImage back = BackBuffer();
    EXPECT_EQ(back, ExpectedPicture());
    const QImage screen = OnScreen();
    ASSERT_EQ(screen.size(), back.size());
    EXPECT_EQ(screen, back);
    SaveTestPicture(*FBox->FScreen->FBitmap, "game_box_in_play");
}

// Rendering into an image of device pixel ratio 2 must turn each board pixel into a 2 by 2 block,
// exactly as nearest-neighbour scaling of the back buffer does.
TEST_F(GameBoxOnScreenTest, AScaledScreenGetsSharpPixels)
{
    StartCross();
    FBox->PressAt(CrossOwn[2].x, CrossOwn[2].y);
    FBox->Tick(FBox->FTimer.get());
    QImage scaled(BoardWidth * 2, BoardHeight * 2, QImage::Format_RGB32);
    scaled.setDevicePixelRatio(2);
    scaled.fill(Qt::black);
    FBox->render(&scaled);
    // The ratio is set back to 1 before comparing, so the comparison is against an ordinary image
    // of twice the board size.
    scaled.setDevicePixelRatio(1);
    EXPECT_EQ(scaled, BackBuffer().scaled(scaled.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// With the real clock: the frame timer's thread drives the box through the event loop.
class GameBoxLiveTest : public testing::Test {
protected:
    // Each box gets the shared sprite sheet and reports changes to FListener; the caller must
    // point FBoxSeen at it.
    std::unique_ptr<TWatchedBox> MakeBox()
    {
        auto box = std::make_unique<TWatchedBox>();
        box->FScreen->FImages = &Sheet();
        box->OnChange = TNotifyEvent(&FListener, &TChangeListener::Changed);
        return box;
    }

    TRecordingSound FSoundOut;
    // Declared after FSoundOut, so it is built after the recorder it uses and destroyed before it.
    TSoundPlayerOverride FSoundGuard{FSoundOut};
    const TWatchedBox* FBoxSeen = nullptr;
    // FBoxSeen is declared before FListener, so it is already set when the listener is built with
    // it.
    TChangeListener FListener{FBoxSeen};
};

// The timer runs from the start, but ticks before any state is set must not repaint, change the
// bitmap or notify; the first SetState repaints once.
TEST_F(GameBoxLiveTest, TicksBeforeTheFirstStateDrawNothing)
{
    auto box = MakeBox();
    FBoxSeen = box.get();
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    // copy() keeps a snapshot of the bitmap, separate from the image the box goes on drawing into.
    const QImage picture = box->FScreen->FBitmap->Image().copy();
    const uint32_t firing = LastTickTime;
    QTest::qWait(300);
    EXPECT_NE(LastTickTime, firing) << "the timer did not fire while the event loop ran";
    EXPECT_EQ(box->FRepaints, 0);
    EXPECT_EQ(box->FScreen->FBitmap->Image(), picture);
    EXPECT_EQ(FListener.FCount, 0);

    box->SetState(gsTitle);
    EXPECT_EQ(box->FRepaints, 1);
}

TEST_F(GameBoxLiveTest, TheTimerPaintsWhatAPressChanged)
{
    auto box = MakeBox();
    FBoxSeen = box.get();
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    RandomSeed(4);
    box->SetState(gsNewGame);
    // The new game's picture reaches the field first.
    QCoreApplication::processEvents();
    const TPoint spot = OwnSpot(*box->FPattern, box->FPattern->ExpectedIndex());
    const int paints = box->FPaints;
    QTest::mousePress(box.get(), Qt::LeftButton, {}, At(spot));
    // The press only marks the box dirty; the paint comes from a later timer step through the
    // event loop, which also clears the flag.
    ASSERT_TRUE(box->FDirty);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->FPaints > paints; }, 5000));
    EXPECT_FALSE(box->FDirty);
    EXPECT_EQ(box->grab().toImage().convertToFormat(QImage::Format_RGB32), box->FScreen->FBitmap->Image());
}

// Two hundred boxes cycle through four states before destruction: never started, at the title, in
// a new game briefly, and shown in a new game. Each destruction must not call OnChange and must
// stop the sound; the watchdog turns a hang into a failure after 120 seconds.
TEST_F(GameBoxLiveTest, DestroyingTheBoxWhileItsTimerRunsNeverHangs)
{
    TWatchdog watchdog("destroying 200 boxes", std::chrono::seconds(120));
    for (int i = 0; i < 200; ++i) {
        auto box = MakeBox();
        FBoxSeen = box.get();
        switch (i % 4) {
        case 0:
            break;
        case 1:
            box->SetState(gsTitle);
            QCoreApplication::processEvents();
            break;
        case 2:
            box->SetState(gsNewGame);
            QTest::qWait(3);
            break;
        case 3:
            box->SetState(gsNewGame);
            box->show();
            QTest::qWait(12);
            break;
        }
        const int changes = FListener.FCount;
        const int stops = FSoundOut.FStops;
        box.reset();
        EXPECT_EQ(FListener.FCount, changes) << "box " << i << " reported its halt";
        EXPECT_GT(FSoundOut.FStops, stops) << "box " << i << " left its sound playing";
    }
    // Steps that were asked for while the boxes went away find nothing to run.
    QTest::qWait(30);
}

// At each zoom a screen pixel maps to board pixel screen / zoom: at zoom 3, x = 191 is column 63
// and x = 192 is column 64. So the press one pixel left of rectangle 2 misses it, and the next one
// hits it.
TEST_F(GameBoxOnScreenTest, ZoomedTheFieldGrowsAndPressesFindTheirBoardPixel)
{
    for (const int zoom : {2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        FBox->SetZoom(zoom);
        EXPECT_EQ(FBox->size(), QSize(BoardWidth, BoardHeight) * zoom);
        StartCross();
        // Rectangle 2's left edge is board column 64; column 63 beside it is empty board.
        const int y = CrossOwn[2].y * zoom;
        QTest::mouseClick(FBox.get(), Qt::LeftButton, {}, QPoint(64 * zoom - 1, y));
        EXPECT_EQ(FBox->FPattern->RemainingCount(), 3) << "the last screen pixel of column 63";
        EXPECT_EQ(FBox->FPlayer->FX, 63);
        // y + zoom - 1 is the last screen row of the same board row, so the press still lands on
        // CrossOwn[2].y.
        QTest::mouseClick(FBox.get(), Qt::LeftButton, {}, QPoint(64 * zoom, y + zoom - 1));
        EXPECT_EQ(FBox->FPattern->RemainingCount(), 2) << "the first screen pixel of column 64";
        EXPECT_EQ(FBox->FPlayer->FX, 64);
        EXPECT_EQ(FBox->FPlayer->FY, CrossOwn[2].y);

        // Down on the centre, up on rectangle 0's own spot: the highlight, as at 1x.
        QTest::mousePress(FBox.get(), Qt::LeftButton, {}, At(BoardCentre) * zoom);
        // Adding zoom - 1 to both coordinates keeps the release inside the same board pixel.
        QTest::mouseRelease(FBox.get(), Qt::LeftButton, {}, At(CrossOwn[0]) * zoom + QPoint(zoom - 1, zoom - 1));
        ASSERT_NE(Selected(), nullptr);
        EXPECT_EQ(*Selected(), CrossRects[0]);

        FBox->Tick(FBox->FTimer.get());
        QCoreApplication::processEvents();
        const QImage screen = OnScreen();
        EXPECT_EQ(screen, BackBuffer().scaled(screen.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
        EXPECT_EQ(screen.size(), QSize(BoardWidth, BoardHeight) * zoom);
    }
    FBox->SetZoom(1);
    EXPECT_EQ(FBox->size(), QSize(BoardWidth, BoardHeight));
    // After going back to zoom 1 the window may take a few events to show the new size, so this
    // waits for it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return OnScreen() == BackBuffer(); }, 5000));
}
