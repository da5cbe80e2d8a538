/*
 * Drives a board session frame by frame and checks what the player sees of a hint: cards that fly
 * out and return, glows, the text and shuffle offer when no move is left, and the idle timer. A
 * test resumes a prepared position, calls ShowHint or lets the timer run, then steps frames, sixty
 * to the second, to just before and just after the moment of interest. A hint moves views while
 * the cards keep their stacks in the model, so many tests end by comparing the two through
 * BoardAgreement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BoardAgreement.h"
#include "BoardScreens.h"
#include "BoardHud.h"
#include "TestPositions.h"
#include "BoardTestScene.h"
#include "RecordingAnalytics.h"
#include "board/ElementScript.h"
#include "engine/Animator.h"
#include "gamedata/Preferences.h"
#include "gamedata/ScoreType.h"
#include "platform/config/RemoteConfig.h"
#include "platform/core/SDKCore.h"

namespace {

using namespace TestPositions;
using Engine::GameObject;
using Engine::Vector3;
using Solitaire::Common::Card;
using Solitaire::Common::Denomination;
using Solitaire::Common::Suit;

// The screen size is the parameter, so expected positions have to be read from the board under
// test and cannot be written down as constants.
class HintTest : public testing::TestWithParam<Size> {
protected:
    // A destructor's body runs before its members go, so this cleanup still finds the board and
    // the HUD alive.
    ~HintTest() override { Velmora::SDKCore::UnitTestCleanup(); }

    BoardTestScene board{GetParam().Width, GetParam().Height};
    BoardHud hud;

    SolitaireSessionScript& Session() { return board.Session(); }
    SolitaireSessionScript::Model& Game() { return *board.Session().game; }
    GameObject& CardObject(const Card& card) { return *board.Session().GetCardObject(card); }
    // A bare number in the script counts frames, whereas "wait 1s" counts seconds.
    void Frames(int count) { board.Run("wait " + std::to_string(count) + "\n"); }

    // Compares x and y only, so a card that is still lifted in depth passes.
    static void ExpectAt(const GameObject& object, const Vector3& point, const std::string& what) {
        const Vector3 at = Engine::WorldPosition(object);
        EXPECT_NEAR(at[0], point[0], 0.02) << what;
        EXPECT_NEAR(at[1], point[1], 0.02) << what;
    }
    static void Configure(const Lib::Json& settings) { Velmora::SDKCore::RemoteConfig().NewValuesFetched(settings); }
};

TEST_P(HintTest, TwoMovesFlyOutOneAfterTheOtherAndComeBackInReverse) {
    board.Resume(TakeBack().Record());
    const Card six = Of(Suit::Hearts, 6);
    const Card five = Of(Suit::Spades, 5);
    // Place 0 is where the first hinted card lands and -1 is one place beyond it. The Five needs
    // -1 because the pile in the model still holds just the Seven, even while the Six hovers over
    // it.
    const StackScript& target = *Session().GetStackView(*Game().Tableau[0]);
    const Vector3 sixLanding = target.PositionFromTop(0, &target);
    const Vector3 fiveLanding = target.PositionFromTop(-1, &target);
    // Rest positions have to be read before the hint starts, since it moves these same objects.
    const Vector3 sixRest = Engine::WorldPosition(CardObject(six));
    const Vector3 fiveRest = Engine::WorldPosition(CardObject(five));

    ASSERT_TRUE(Session().ShowHint());
    // Lift and flight out take 1.02 s for each card.
    Frames(62);
    ExpectAt(CardObject(six), sixLanding, "the Six out first");
    ExpectAt(CardObject(five), fiveRest, "the Five still home");
    // Frame 123 is 2.05 s, just past the Five's landing at 2 x 1.02 = 2.04 s.
    Frames(61);
    ExpectAt(CardObject(six), sixLanding, "the Six waits out");
    ExpectAt(CardObject(five), fiveLanding, "the Five two places below the Seven");
    // Frame 183 is 3.05 s: the Five's flight back of one second ended at 3.04 s and the Six has
    // only just set out.
    Frames(60);
    ExpectAt(CardObject(six), sixLanding, "the Six comes back last");
    ExpectAt(CardObject(five), fiveRest, "the Five back first");
    Frames(60);
    ExpectAt(CardObject(six), sixRest, "the Six home");
    EXPECT_EQ(CardObject(six).Parent()->Parent()->LocalPosition, (Vector3{0, 0, 0}));
    BoardAgreement::ExpectBoardAgrees(Session());
}

TEST_P(HintTest, MovesOfOneRunFlyEachCardAloneAndBringItBackToItsOwnPlace) {
    board.Resume(OneRun().Record());
    const Card seven = Of(Suit::Hearts, 7);
    const Card six = Of(Suit::Spades, 6);
    const Vector3 sevenRest = Engine::WorldPosition(CardObject(seven));
    const Vector3 sixRest = Engine::WorldPosition(CardObject(six));
    // Card, holder and element are nested, so a flight on either parent shows alike in the card's
    // world position. Their local positions tell which of them moved.
    auto* sixElement = CardObject(six).GetComponentInParent<ElementScript>();

    ASSERT_TRUE(Session().ShowHint());
    Frames(30);
    EXPECT_EQ(sixElement->Object().LocalPosition, (Vector3{0, 0, 0})) << "the card's holder flies, not its element";
    EXPECT_NE(CardObject(six).Parent()->LocalPosition, (Vector3{0, 0, 0}));
    ExpectAt(CardObject(seven), sevenRest, "the Seven under it stays");
    // The Seven is back on its way one frame before its flight back ends (0.02 + 1 + 0.02 + 1 + 1 s).
    Frames(182 - 30);
    // The flight back ends at 3.04 s, or 182.4 frames, so at frame 182 the Seven is close to its
    // place but not quite on it.
    const Vector3 almostHome = Engine::WorldPosition(CardObject(seven));
    EXPECT_LT(std::hypot(almostHome[0] - sevenRest[0], almostHome[1] - sevenRest[1]), 0.05);
    Frames(62);
    ExpectAt(CardObject(six), sixRest, "the Six home");
    BoardAgreement::ExpectViewsAgree(Session());
}

TEST_P(HintTest, ANewHintFirstSnapsThePreviousOneToItsEnd) {
    board.Resume(TakeBack().Record());
    ASSERT_TRUE(Session().ShowHint());
    Frames(40);
    // Frame 40 falls in the Six's flight out. The second call has to put the card home by itself,
    // as the views are compared with no frame in between.
    ASSERT_TRUE(Session().ShowHint());
    BoardAgreement::ExpectViewsAgree(Session());
    EXPECT_EQ(CardObject(Of(Suit::Hearts, 6)).Parent()->Parent()->LocalPosition, (Vector3{0, 0, 0}));
    // 245 frames outlast the 4.04 s that the second hint takes.
    Frames(4 * 60 + 5);
    BoardAgreement::ExpectBoardAgrees(Session());
}

TEST_P(HintTest, APressDuringAHintPutsTheHintedCardsHomeBeforeItMovesOne) {
    board.Resume(TakeBack().Record());
    ASSERT_TRUE(Session().ShowHint());
    Frames(30);
    // A tap on the Six where it flies: it plays onto the Seven of Clubs from its own place.
    board.Run(board.Tap(board.WindowPoint(Of(Suit::Hearts, 6))) + "wait 1s\n");
    // A hint alone leaves the Six on its foundation in the model, so finding it on the first pile
    // proves that the tap made a real move.
    EXPECT_EQ(&Game().GetStackByCard(Of(Suit::Hearts, 6)), Game().Tableau[0].get());
    // Long enough for a leftover flight of the broken-off hint to show up in the comparison below.
    Frames(4 * 60);
    BoardAgreement::ExpectBoardAgrees(Session());
}

TEST_P(HintTest, ADealHintSwingsTheTopStockCardOutTowardsTheTableAndBack) {
    for (const bool leftHand : {false, true}) {
        Solitaire::Persistence::Preferences::Instance().SetLeftHandMode(leftHand);
        SolitaireSessionScript& session = board.Resume(DealHelps().Record());
        // The stock is the face-down part of the waste, and its last card is the top one.
        GameObject& top = CardObject(Game().Waste->FaceDown.back());
        ASSERT_TRUE(session.ShowHint());
        EXPECT_EQ(session.glowHighlighter->Parent(), &top);
        auto* element = top.GetComponentInParent<ElementScript>();
        // No frame has run yet, so ShowHint itself must apply the lift.
        EXPECT_LT(element->current->LocalPosition[2], -400) << "lifted while it swings";
        // Half a second in, the card is one unit out: to the left, or to the right in left-hand
        // mode.
        Frames(30);
        EXPECT_NEAR(top.LocalPosition[0], leftHand ? 1 : -1, 0.05) << "left hand " << leftHand;
        Frames(32);
        EXPECT_EQ(top.LocalPosition, (Vector3{0, 0, 0}));
        EXPECT_EQ(element->current->LocalPosition[2], 0) << "back at rest depth";
        BoardAgreement::ExpectViewsAgree(session);
        session.Object().Destroy();
    }
}

TEST_P(HintTest, ARecycleHintGlowsOnTheEmptyStock) {
    SolitaireSessionScript& session = board.Resume(RecycleHelps().Record());
    ASSERT_TRUE(session.ShowHint());
    EXPECT_EQ(session.glowHighlighter->Parent(), session.WasteStack.Get());
}

TEST_P(HintTest, GlowsPulseForThreeSecondsAndAPressEndsTheLastAtOnce) {
    SolitaireSessionScript& session = board.Resume(TakeBack().Record());
    ASSERT_TRUE(session.ShowHint());
    // Handles turn false once their object is destroyed, which a raw pointer could not show.
    std::vector<Engine::ObjectHandle<GameObject>> glows;
    for (const Card& card : {Of(Suit::Hearts, 6), Of(Suit::Spades, 5)}) {
        auto* glow = CardObject(card).GetComponentInChildren<Engine::Animator>();
        ASSERT_TRUE(glow) << card.ToString();
        EXPECT_EQ(glow->GetInteger(SolitaireSessionScript::Param), 1);
        glows.emplace_back(glow->Object());
    }
    // The Six's is the last made: its action comes first.
    EXPECT_EQ(session.glowHighlighter.Get(), glows[0].Get());
    // Three seconds are 180 frames: both glows live at 179 and are gone at 181.
    Frames(179);
    EXPECT_TRUE(glows[0] && glows[1]);
    Frames(2);
    EXPECT_FALSE(glows[0] || glows[1]);

    ASSERT_TRUE(session.ShowHint());
    // The copy keeps watching this one object, whatever the session does with its own member.
    const Engine::ObjectHandle<GameObject> last = session.glowHighlighter;
    session.OnMouseDownEvent();
    Frames(1);
    EXPECT_FALSE(last);
}

TEST_P(HintTest, AMissingGlowTemplateIsReportedAndTheHintStillShows) {
    RecordingAnalytics analytics;
    SolitaireSessionScript& session = board.Resume(TakeBack().Record());
    // Without the template no glow can be made, and one event is expected for each of the two
    // hinted cards.
    session.highlightedSprite.clear();
    EXPECT_TRUE(session.ShowHint());
    ASSERT_EQ(analytics.Names(), (std::vector<std::string>{"HintItemNullRef", "HintItemNullRef"}));
    const auto& values = *analytics.Events()[0].PayloadString;
    EXPECT_EQ(values.at("targetGoIsNull"), "False");
    EXPECT_EQ(values.at("highlightedSpriteIsNull"), "True");
}

TEST_P(HintTest, NoMoveShowsItsTextForTwoSecondsAndOffersTheShuffleWhereItCanHelp) {
    // Offer is the popup and Button the shuffle button. Both need shuffling allowed, a game
    // without Vegas scoring and a card in the stock; whether the popup was shown before then picks
    // between them.
    const struct {
        const char* Case;
        bool Allowed;
        bool Vegas;
        bool OfferedBefore;
        bool WithStock;
        bool Offer;
        bool Button;
    } cases[] = {
        {"first time", true, false, false, true, true, false},
        {"offered before", true, false, true, true, false, true},
        {"Vegas", true, true, false, true, false, false},
        {"not allowed", false, false, false, true, false, false},
        {"empty stock and waste", true, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        Configure({{"allow_shuffle", c.Allowed}});
        auto record = Stuck(c.WithStock).Record();
        if (c.Vegas)
            record->ScoreType =
                Solitaire::Games::Solitaire::ScoreTypeName(Solitaire::Games::Solitaire::ScoreType::Vegas);
        SolitaireSessionScript& session = board.Resume(record);
        session.IsShufflePopupWasShowed.SetValue(c.OfferedBefore);
        // The HUD outlives the cases, so a button left on by one would count for the next.
        UIManager::Instance()->SetShuffleButtonActive(false);
        int offers = 0;
        // The handler refers to the counter above. Declared after it, the subscription is
        // destroyed first.
        const Engine::Subscription offered = SolitaireSessionScript::OnShowShufflePopup.Add([&offers] { ++offers; });

        EXPECT_FALSE(session.ShowHint()) << c.Case;
        EXPECT_TRUE(hud.NoMoreMovesShown()) << c.Case;
        EXPECT_EQ(hud.ShuffleButtonShown(), c.Button) << c.Case;
        // The popup is due half a second in: none at frame 29, one at frame 31.
        Frames(29);
        EXPECT_EQ(offers, 0) << c.Case;
        Frames(2);
        EXPECT_EQ(offers, c.Offer ? 1 : 0) << c.Case;
        // 29 + 2 + 88 = 119 frames, one short of two seconds; the two frames after it pass that
        // mark.
        Frames(120 - 31 - 1);
        EXPECT_TRUE(hud.NoMoreMovesShown()) << c.Case;
        Frames(2);
        EXPECT_FALSE(hud.NoMoreMovesShown()) << c.Case;
        session.Object().Destroy();
    }
}

TEST_P(HintTest, TheIdleTimerCallsForAttentionAfterTheFirstTimeoutThenAtEachRepeatAndAPressRestartsIt) {
    SolitaireSessionScript& session = board.Resume(TakeBack().Record());
    // Ten seconds are 600 frames and five are 300, so the checks sit at 595 and 603, then at 895
    // and 903.
    session.hintFirstAttractTimeout = 10;
    session.hintRepeatAttractTimeout = 5;
    // The count goes up by one whenever the timer looks for a hint, so only differences from this
    // start are compared.
    const int32_t checks = Game().HintsCount;
    Frames(595);
    EXPECT_EQ(Game().HintsCount, checks);
    EXPECT_FALSE(hud.AttentionCalled());
    Frames(8);
    EXPECT_EQ(Game().HintsCount, checks + 1);
    EXPECT_TRUE(hud.AttentionCalled());
    Frames(292);
    EXPECT_EQ(Game().HintsCount, checks + 1);
    Frames(8);
    EXPECT_EQ(Game().HintsCount, checks + 2);
    // A press on a card that does not move, then ten idle seconds again.
    board.Run(board.Tap(board.WindowPoint(Of(Suit::Diamonds, 9))));
    // If the five-second repeat were still running after the press, the count would go up within
    // these 595 frames.
    Frames(595);
    EXPECT_EQ(Game().HintsCount, checks + 2);
    Frames(8);
    EXPECT_EQ(Game().HintsCount, checks + 3);
    // Held while paused.
    SolitaireSessionScript::Pause();
    // 700 frames exceed both timeouts, so a timer that ran on through the pause would have fired.
    Frames(700);
    EXPECT_EQ(Game().HintsCount, checks + 3);
    SolitaireSessionScript::Resume();
}

TEST_P(HintTest, TheIdleTimerCallsForNoAttentionWithoutAHint) {
    SolitaireSessionScript& session = board.Resume(Stuck(true).Record());
    session.hintFirstAttractTimeout = 10;
    const int32_t checks = Game().HintsCount;
    Frames(602);
    // The look is counted even when it finds nothing; only a found hint calls for attention.
    EXPECT_EQ(Game().HintsCount, checks + 1);
    EXPECT_FALSE(hud.AttentionCalled());
}

INSTANTIATE_BOARD_SCREENS(HintTest);

} // namespace
