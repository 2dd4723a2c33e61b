#include <gtest/gtest.h>

#include <QBackingStore>
#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <random>
#include <string>

#include "GameBoxFixture.h"
#include "game/FrameChanges.h"
#include "support/OwnSpot.h"

namespace {

// Asks for less than the box means to: each piece of the area loses half a tile at every
// side, so changed pixels near its edges stay behind on the screen.
class TShortBox : public TWatchedBox {
public:
    void Repaint(const QRegion& area) override
    {
        const int cut = TFrameChanges::TileSize / 2 * Zoom();
        QRegion shorter;
        for (const QRect& r : area) {
            shorter += r.adjusted(cut, cut, -cut, -cut);
        }
        TWatchedBox::Repaint(shorter);
    }
};

// Starts a blink at the next tick of a marker whose eyes are open.
class TBlinkNow : public TRandomSource {
public:
    int32_t Draw() override { return 0; }
};

// The board pixels of the tiles that hold any of `rect`.
QRect Tiles(const QRect& rect)
{
    constexpr int t = TFrameChanges::TileSize;
    const int left = rect.left() / t * t;
    const int top = rect.top() / t * t;
    const int right = (rect.right() / t + 1) * t;
    const int bottom = (rect.bottom() / t + 1) * t;
    return QRect(left, top, right - left, bottom - top) & QRect(0, 0, BoardWidth, BoardHeight);
}

// Where two pictures of the field first differ, for the failure message.
std::string Where(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        return " (sizes " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " and "
            + std::to_string(b.width()) + "x" + std::to_string(b.height()) + ")";
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return " (first at device pixel " + std::to_string(x) + "," + std::to_string(y) + ")";
            }
        }
    }
    return {};
}

QRect MarkerSquare(const TGamePlayer& player)
{
    return QRect(player.FX - SpriteSize / 2, player.FY - SpriteSize / 2, SpriteSize, SpriteSize);
}

// The box on screen, played at random; the window system's copy of the field is compared with
// the field painted whole.
class GameBoxScreenTest : public GameBoxTest {
protected:
    void SetUp() override
    {
        GameBoxTest::SetUp();
        // The real generator, seeded, so that every run plays the same game.
        FRandomGuard.reset();
    }

    void Show(std::unique_ptr<TWatchedBox> box, int zoom)
    {
        FBox = std::move(box);
        FBoxSeen = FBox.get();
        FBox->FScreen->FImages = &Sheet();
        FBox->OnChange = TNotifyEvent(&FListener, &TChangeListener::Changed);
        FBox->SetZoom(zoom);
        FBox->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FBox.get()));
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
            ASSERT_EQ(FBox->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        }
    }

    // Lets the event loop deliver the paints the box asked for.
    static void Settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // What the window system holds of the field, in device pixels, without asking it to
    // paint again: the window's backing store, which the offscreen platform keeps as a
    // picture (its window grab cuts a scaled window to its logical size).
    QImage OnScreen() const
    {
        const auto* store = dynamic_cast<const QImage*>(FBox->backingStore()->paintDevice());
        return store == nullptr ? QImage() : store->convertToFormat(QImage::Format_RGB32);
    }

    QImage WholeField() const { return FBox->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    void Blink()
    {
        if (FBox->FPlayer->FBlink > 0) {
            FBox->FPlayer->FBlink = 1; // the eyes open at this tick
            FBox->Tick(FBox->FTimer.get());
            return;
        }
        TBlinkNow blink;
        const TRandomOverride guard(blink);
        FBox->Tick(FBox->FTimer.get());
    }

    TPoint OwnSpotOf(int32_t index) const { return OwnSpot(*FBox->FPattern, index, {BoardCenterX, BoardCenterY}); }

    // One thing a player, the window or the timer does, drawn from `random`, then the tick.
    void Step(std::mt19937& random)
    {
        const TGamePattern& pattern = *FBox->FPattern;
        const auto anywhere = [&] { return TPoint{static_cast<int32_t>(random() % BoardWidth), static_cast<int32_t>(random() % BoardHeight)}; };
        switch (random() % 10) {
        case 0:
        case 1: { // the rectangle due
            const TPoint p = pattern.RemainingCount() > 0 ? OwnSpotOf(pattern.ExpectedIndex()) : anywhere();
            FBox->PressAt(p.x, p.y);
            FBox->ReleaseAt(p.x, p.y);
            break;
        }
        case 2: { // any rectangle, often a miss
            const int32_t count = pattern.RemainingCount();
            const TPoint p = count > 0 ? OwnSpotOf(static_cast<int32_t>(random() % count)) : anywhere();
            FBox->PressAt(p.x, p.y);
            break;
        }
        case 3: { // somewhere: shared, empty, off every rectangle; a drag to somewhere else
            const TPoint down = anywhere();
            const TPoint up = anywhere();
            FBox->PressAt(down.x, down.y);
            FBox->ReleaseAt(up.x, up.y);
            break;
        }
        case 4: // the status icon: a finished board goes on
            FBox->PressAt(BoardCenterX, BoardCenterY);
            break;
        case 5:
            Blink();
            break;
        case 6:
            if (pattern.HasPattern()) {
                FBox->ShowAnswer();
            }
            break;
        case 7: // Show Clouds switched: it shows with the next painting tick
            FBox->FClouds->FVisible = !FBox->FClouds->FVisible;
            break;
        case 8: {
            const TGameState states[] = {gsRetry, gsNewGame, gsTitle};
            const TGameState state = states[random() % 3];
            if (state != gsRetry || pattern.HasPattern()) {
                FBox->SetState(state);
            }
            break;
        }
        default:
            break;
        }
        FBox->Tick(FBox->FTimer.get());
    }
};

} // namespace

TEST_F(GameBoxScreenTest, TheScreenShowsWhatPaintingTheWholeFieldShowsAfterEveryTick)
{
    struct Case {
        const char* name;
        int zoom;
        bool asksTooLittle;
    };
    const Case cases[] = {
        {"at 1x", 1, false},
        {"at 4x", 4, false},
        {"at 2x, asking for too little", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Show(c.asksTooLittle ? std::make_unique<TShortBox>() : std::make_unique<TWatchedBox>(), c.zoom));
        RandomSeed(5);
        FBox->FPattern->FCount = 6;
        FBox->SetState(gsNewGame);
        std::mt19937 random(17);
        int wrong = 0;
        int finished = 0;
        int clouded = 0;
        for (int step = 0; step < 100; ++step) {
            Step(random);
            Settle();
            finished += FBox->FState == gsFinished ? 1 : 0;
            clouded += FBox->FClouds->Count() > 0 && FBox->FClouds->FVisible ? 1 : 0;
            const QImage screen = OnScreen();
            const QImage whole = WholeField();
            if (screen != whole && ++wrong <= 2 && !c.asksTooLittle) {
                ADD_FAILURE() << "step " << step << ": the screen differs from the whole field" << Where(screen, whole);
            }
        }
        EXPECT_GT(finished, 0) << "the game never showed a result";
        EXPECT_GT(clouded, 0) << "the game never showed a cloud";
        if (c.asksTooLittle) {
            EXPECT_GT(wrong, 0) << "a too small area went unnoticed";
        }
    }
}

// The screen is asked for the tiles that changed: the marker's square for a blink or a jump,
// the removed rectangle with its corners and the marker for a removal, the whole field for a
// state change, nothing for a frame that came out the same.
TEST_F(GameBoxScreenTest, ATickAsksForTheTilesThatChanged)
{
    for (const int zoom : {1, 4}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        ASSERT_NO_FATAL_FAILURE(Show(std::make_unique<TWatchedBox>(), zoom));
        const auto onField = [zoom](const QRegion& board) { return QTransform::fromScale(zoom, zoom).map(board); };
        StartCross();
        // No blink starts but those the test asks for.
        Script({1});
        Settle();
        ASSERT_EQ(FBox->FAsked, QRegion(FBox->rect())) << "a new game shows the whole field";

        // A blink, then the eyes open again.
        const QRect square = MarkerSquare(*FBox->FPlayer);
        for (int i = 0; i < 2; ++i) {
            const int asks = FBox->FRepaints;
            Blink();
            ASSERT_EQ(FBox->FRepaints, asks + 1);
            EXPECT_FALSE(FBox->FAsked.isEmpty());
            EXPECT_TRUE(FBox->FAsked.subtracted(onField(Tiles(square))).isEmpty());
        }

        // A jump to an empty spot across the board.
        FBox->PressAt(CrossEmpty.x, CrossEmpty.y + 300);
        FBox->Tick(FBox->FTimer.get());
        const QRect jumped = MarkerSquare(*FBox->FPlayer);
        EXPECT_TRUE(FBox->FAsked.intersects(onField(Tiles(square))));
        EXPECT_TRUE(FBox->FAsked.intersects(onField(Tiles(jumped))));
        EXPECT_TRUE(FBox->FAsked.subtracted(onField(QRegion(Tiles(square)) + Tiles(jumped))).isEmpty());

        // A removal: the rectangle with its corner flowers, and the marker where it was and is.
        const TRect removed = CrossRects[2];
        FBox->PressAt(CrossOwn[2].x, CrossOwn[2].y);
        FBox->Tick(FBox->FTimer.get());
        const QRect flowers(removed.left - SpriteSize, removed.top - SpriteSize, removed.Width() + 2 * SpriteSize,
            removed.Height() + 2 * SpriteSize);
        const QRegion allowed = QRegion(Tiles(jumped)) + Tiles(MarkerSquare(*FBox->FPlayer)) + Tiles(flowers);
        EXPECT_TRUE(FBox->FAsked.subtracted(onField(allowed)).isEmpty());
        EXPECT_TRUE(FBox->FAsked.intersects(onField(Tiles(jumped))));
        const QRegion board = onField(QRect(0, 0, BoardWidth, BoardHeight));
        EXPECT_FALSE(board.subtracted(FBox->FAsked).isEmpty()) << "the rest of the board did not change";

        // Asked to paint again with nothing to show.
        const int asks = FBox->FRepaints;
        FBox->FDirty = true;
        FBox->Tick(FBox->FTimer.get());
        EXPECT_EQ(FBox->FRepaints, asks);
        Settle();
        EXPECT_EQ(OnScreen(), WholeField());
    }
}
