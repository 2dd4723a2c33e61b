/*
 * Checks the box's OnPatternChanged and OnTryEnded events: what each carries, which object sends
 * it, how often it fires, and that it comes after OnChange has reported the state it belongs to.
 * TPlayListener records every event with its sender and the last state the fixture's
 * TChangeListener saw. GameBoxEventTest hooks it to the box in SetUp, once the base SetUp has
 * built the box.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "GameBoxFixture.h"
#include "game/CountedPatterns.h"

// Lets googletest print a TTryEnd readably when a comparison of them fails.
inline void PrintTo(const TTryEnd& e, std::ostream* os)
{
    *os << "{count " << e.Count << ", try " << e.TryNumber << ", misses " << e.Misses
        << (e.FromCode ? ", from a code}" : "}");
}

inline void PrintTo(const TPatternChange& c, std::ostream* os)
{
    *os << "{count " << c.Count << ", key " << c.Key << (c.FromCode ? ", from a code}" : "}");
}

namespace {

// Takes the box's pattern and try events and notes when, against OnChange, they came.
class TPlayListener : public TObject {
public:
    // Keeps a reference to the fixture's change listener, which must outlive this listener.
    explicit TPlayListener(const TChangeListener& changes) : FChanges(changes) {}

    void PatternChanged(TObject* sender, const TPatternChange& change)
    {
        Note(sender);
        FPatterns.push_back(change);
    }
    void TryEnded(TObject* sender, const TTryEnd& ended)
    {
        Note(sender);
        FTries.push_back(ended);
    }

    void Forget()
    {
        FPatterns.clear();
        FTries.clear();
        FSenders.clear();
        FAfter.clear();
    }

    const TChangeListener& FChanges;
    std::vector<TPatternChange> FPatterns;
    std::vector<TTryEnd> FTries;
    std::vector<TObject*> FSenders;
    // The states OnChange had reported when each event came.
    std::vector<TGameState> FAfter;

private:
    void Note(TObject* sender)
    {
        FSenders.push_back(sender);
        // Before OnChange has fired at all, gsCreated is noted.
        FAfter.push_back(FChanges.FStates.empty() ? gsCreated : FChanges.FStates.back());
    }
};

class GameBoxEventTest : public GameBoxTest {
protected:
    void SetUp() override
    {
        GameBoxTest::SetUp();
        // The handlers are set only after the base SetUp, so events raised while the box was being
        // built are not recorded.
        FBox->OnPatternChanged = TPatternChangeEvent(&FPlay, &TPlayListener::PatternChanged);
        FBox->OnTryEnded = TTryEndEvent(&FPlay, &TPlayListener::TryEnded);
    }
    // A vector copy of CrossRects, in the form StartPattern and PatternKey take.
    std::vector<TRect> Cross() const { return {std::begin(CrossRects), std::end(CrossRects)}; }

    // FListener belongs to the base class, so it is already constructed when this member binds to
    // it.
    TPlayListener FPlay{FListener};
};

} // namespace

TEST_F(GameBoxEventTest, EachEndedTryIsReportedOnceAfterOnChangeWithItsFigures)
{
    struct TCase {
        const char* name;
        bool fromCode;
        std::vector<std::vector<TPoint>> tries; // each but the last with a miss, so the centre retries
        std::vector<TTryEnd> ended;
    };
    const TCase cases[] = {
        {"generated, perfect", false, {CrossPerfect}, {{3, 1, 0, false}}},
        {"generated, a miss then a retry", false, {CrossOneMiss, CrossPerfect}, {{3, 1, 1, false}, {3, 2, 0, false}}},
        {"from a code, two tries with misses", true, {CrossOneMiss, CrossOneMiss}, {{3, 1, 1, true}, {3, 2, 1, true}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fromCode) {
            FBox->StartPattern(Cross());
        } else {
            StartCross();
        }
        // Drops the events that starting the pattern produced, so only what the tries cause is
        // compared.
        FPlay.Forget();
        for (size_t t = 0; t < c.tries.size(); ++t) {
            if (t > 0) {
                // A try that ended with misses makes the centre start a retry of the same pattern.
                PressCentre();
                ASSERT_EQ(FBox->FState, gsRetry);
            }
            PressAll(c.tries[t]);
            ASSERT_EQ(FBox->FState, gsFinished);
            // Presses on the result that stay there end nothing more.
            FBox->PressAt(CrossEmpty.x, CrossEmpty.y);
        }
        EXPECT_EQ(FPlay.FTries, c.ended);
        EXPECT_EQ(FPlay.FSenders, std::vector<TObject*>(c.ended.size(), FBox.get()));
        // Each try end must find OnChange already reporting gsFinished.
        EXPECT_EQ(FPlay.FAfter, std::vector<TGameState>(c.ended.size(), gsFinished)) << "OnChange comes first";
        EXPECT_TRUE(FPlay.FPatterns.empty()) << "a retry keeps its pattern";
    }
}

TEST_F(GameBoxEventTest, NoTryEndsWithoutAnEmptyBoard)
{
    FBox->SetState(gsTitle);
    FBox->KeyPressed(32);
    StartCross();
    FBox->ShowAnswer();
    // Once rectangle 2 is taken, CrossShared lies under rectangle 0 alone and takes it too, so
    // rectangle 1 keeps the board from emptying.
    PressAll({CrossOwn[2], CrossShared, CrossEmpty});
    FBox->SetState(gsRetry);
    FBox->SetState(gsHalted);
    // In gsHalted even the perfect order ends no try.
    PressAll(CrossPerfect);
    FBox->SetState(gsTitle);
    FBox->SetState(gsHalted);
    EXPECT_TRUE(FPlay.FTries.empty());
}

TEST_F(GameBoxEventTest, APatternIsReportedWhenItComesAndWhenTheBoardEmpties)
{
    // The cross's three rectangles, under the key its rectangles give, whether generated or read
    // from a code.
    const TPatternChange cross = {3, PatternKey(Cross()), false};
    const TPatternChange crossFromCode = {3, PatternKey(Cross()), true};

    FBox->SetState(gsTitle);
    StartCross();
    PressAll(CrossOneMiss);
    PressCentre(); // a retry
    FBox->SetState(gsHalted);
    FBox->StartPattern(Cross());
    PressAll(CrossPerfect);
    StartCross(); // generated again: no longer from a code
    FBox->StartPattern(Cross());
    FBox->SetState(gsTitle);
    // Traced: gsTitle gives an empty change, StartCross gives the cross, the retry and the halt
    // give none, StartPattern gives it from a code, the finished try gives none, then the
    // generated cross, the coded cross, and an empty one at gsTitle.
    EXPECT_EQ(FPlay.FPatterns, (std::vector<TPatternChange>{{}, cross, crossFromCode, cross, crossFromCode, {}}));
    // Pattern and try events in the order they came, each after OnChange.
    EXPECT_EQ(FPlay.FAfter, (std::vector<TGameState>{gsTitle, gsNewGame, gsFinished, gsNewGame, gsFinished, gsNewGame,
                                                     gsNewGame, gsTitle}));
    ASSERT_EQ(FPlay.FTries.size(), 2u);
    EXPECT_FALSE(FPlay.FTries[0].FromCode);
    EXPECT_TRUE(FPlay.FTries[1].FromCode);
}
