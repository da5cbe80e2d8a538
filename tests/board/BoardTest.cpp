/*
 * Plays on a real board without a player. The board cases deal a known deck, send taps and drags
 * as driver scripts to the window points where the cards show, let frames pass, and compare the
 * model with the views and the stored records, largely through BoardAgreement. ScenarioDeck fixes
 * the top cards, so a case knows beforehand which move is taken and which is refused. A script
 * runs no frames beyond its own commands, so the waits decide whether a check sees the board at
 * rest. The BoardTextTest cases need no board and call static functions alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "BoardAgreement.h"
#include "BoardScreens.h"
#include "BoardTestScene.h"
#include "board/ElementScript.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "gamedata/Preferences.h"
#include "model/Stack.h"
#include "records/Snapshot.h"

namespace {

using Solitaire::Common::Card;
using Solitaire::Common::Deck;
using Solitaire::Common::Denomination;
using Solitaire::Common::Suit;
using Solitaire::Persistence::Preferences;

constexpr Card AceOfSpades{Suit::Spades, Denomination::Ace};
constexpr Card TwoOfSpades{Suit::Spades, Denomination::Two};
constexpr Card KingOfHearts{Suit::Hearts, Denomination::King};
constexpr Card QueenOfSpades{Suit::Spades, Denomination::Queen};
constexpr Card FiveOfDiamonds{Suit::Diamonds, Denomination::Five};
constexpr Card NineOfClubs{Suit::Clubs, Denomination::Nine};
constexpr Card SevenOfHearts{Suit::Hearts, Denomination::Seven};
constexpr Card ThreeOfHearts{Suit::Hearts, Denomination::Three};

// The deck position dealt to the top of tableau pile p.
constexpr size_t TableauTop(size_t p) { return p * (p + 3) / 2; }

// Tableau tops, left to right: A♠, 2♠, K♥, Q♠, 5♦, 9♣, 7♥; the stock deals 3♥ first. The Ace and the Two go up
// by a tap, the Queen onto the King, and nothing takes the Five.
Deck ScenarioDeck() {
    // The keys are places in the deck. TableauTop gives 0, 2, 5, 9, 14, 20 and 27 for piles 0 to
    // 6, so pile 3 takes places 6 to 9 and shows the Queen from place 9. Places 28 to 51 form the
    // stock, which is dealt from its end, so the card at 51 comes first.
    std::map<size_t, Card> placed{{TableauTop(0), AceOfSpades},    {TableauTop(1), TwoOfSpades},
                                  {TableauTop(2), KingOfHearts},   {TableauTop(3), QueenOfSpades},
                                  {TableauTop(4), FiveOfDiamonds}, {TableauTop(5), NineOfClubs},
                                  {TableauTop(6), SevenOfHearts},  {51, ThreeOfHearts}};
    std::vector<Card> rest;
    for (const Suit suit : {Suit::Spades, Suit::Hearts, Suit::Diamonds, Suit::Clubs})
        for (int value = 2; value <= 14; ++value) {
            // Values run from 2 to 14 with the Ace as 14, so the four suits give 52 cards; leaving
            // out the 8 placed ones keeps 44 for the other places.
            const Card card{suit, static_cast<Denomination>(value)};
            if (std::none_of(placed.begin(), placed.end(), [&card](const auto& entry) { return entry.second == card; }))
                rest.push_back(card);
        }
    std::vector<Card> cards;
    // The index next moves on only at places the map does not fix, so the 44 free places use up
    // the 44 remaining cards and no card appears twice. Place 1, for example, gets the Three of
    // Spades, the first card left.
    for (size_t i = 0, next = 0; i < 52; ++i)
        cards.push_back(placed.count(i) ? placed.at(i) : rest[next++]);
    return Deck(cards, false, 1234);
}

// Each case gets a fresh scene in the window size of its parameter. PileOf refers to the model's
// own pile, so the cases compare addresses to tell where a card lies.
class BoardTest : public testing::TestWithParam<Size> {
protected:
    BoardTestScene board{GetParam().Width, GetParam().Height};

    SolitaireSessionScript& Deal() { return board.Deal(ScenarioDeck()); }
    SolitaireSessionScript::Model& Game() { return *board.Session().game; }
    const Solitaire::Common::Stack& PileOf(const Card& card) { return Game().GetStackByCard(card); }
    // Taps and waits until every animation and freeze has ended.
    void TapAndSettle(const Card& card) { board.Run(board.Tap(board.WindowPoint(card)) + "wait 1s\n"); }
    // One view stands for both halves of the Waste pile: its FaceDown cards are the stock, its
    // FaceUp cards the dealt ones. Hence a drag to this point is a drop on the waste too.
    Engine::Vector2 StockPoint() { return board.WindowPoint(*board.Session().WasteStack); }
};

TEST_P(BoardTest, ADealtBoardShowsEveryCardInItsPileAndTheDatabaseHoldsTheSamePiles) {
    const SolitaireSessionScript& session = Deal();
    BoardAgreement::ExpectBoardAgrees(session);
    EXPECT_EQ(session.cards.size(), 52u);
}

// Twelve of the 24 stock cards are dealt, so the stock does not run out and no tap recycles the
// waste. The first card dealt stays at the front of FaceUp, as later ones go on top.
TEST_P(BoardTest, TwelveStockTapsDealTwelveCardsAndLeaveTwelveMoreHistoryBatches) {
    Deal();
    for (int tap = 0; tap < 12; ++tap)
        board.Run(board.Tap(StockPoint()) + "wait 30\n");
    board.Run("wait 1s\n");
    EXPECT_EQ(Game().Waste->FaceUp.size(), 12u);
    EXPECT_EQ(Game().Waste->FaceUp.front(), ThreeOfHearts);
    EXPECT_EQ(Game().History.size(), 12u);
    BoardAgreement::ExpectBoardAgrees(board.Session());
}

// The order of the taps matters: the Two can go up only after the Ace has opened the first
// foundation.
TEST_P(BoardTest, ATapPlaysTheCardToTheFirstPileThatTakesIt) {
    Deal();
    TapAndSettle(AceOfSpades);
    EXPECT_EQ(&PileOf(AceOfSpades), Game().Foundations[0].get());
    BoardAgreement::ExpectViewsAgree(board.Session());
    TapAndSettle(TwoOfSpades);
    EXPECT_EQ(&PileOf(TwoOfSpades), Game().Foundations[0].get());
    TapAndSettle(QueenOfSpades);
    EXPECT_EQ(&PileOf(QueenOfSpades), Game().Tableau[2].get());
    BoardAgreement::ExpectBoardAgrees(board.Session());
}

// The Five of Diamonds needs a black Six, or the Four of Diamonds on a foundation, and the deal
// shows neither. The empty history proves that a refused tap records no batch to undo.
TEST_P(BoardTest, ATapThatNothingTakesShakesTheCardAndChangesNothing) {
    Deal();
    TapAndSettle(FiveOfDiamonds);
    EXPECT_EQ(&PileOf(FiveOfDiamonds), Game().Tableau[4].get());
    EXPECT_EQ(Game().History.size(), 0u);
    const Engine::GameObject& card = *board.Session().GetCardObject(FiveOfDiamonds);
    EXPECT_EQ(card.LocalPosition, (Engine::Vector3{0, 0, 0})) << "back at rest after the shake";
    BoardAgreement::ExpectBoardAgrees(board.Session());
}

TEST_P(BoardTest, ACardDroppedNearAPileThatTakesItMovesThere) {
    Deal();
    board.Run(board.Drag(board.WindowPoint(QueenOfSpades), board.WindowPoint(KingOfHearts)) + "wait 1s\n");
    EXPECT_EQ(&PileOf(QueenOfSpades), Game().Tableau[2].get());
    BoardAgreement::ExpectBoardAgrees(board.Session());
}

TEST_P(BoardTest, ARefusedDropSlidesTheCardBackToItsPile) {
    Deal();
    // Onto the Seven of Hearts, which does not take a Nine.
    board.Run(board.Drag(board.WindowPoint(NineOfClubs), board.WindowPoint(SevenOfHearts)) + "wait 1s\n");
    EXPECT_EQ(&PileOf(NineOfClubs), Game().Tableau[5].get());
    // The shake test reads the card object itself; here the ElementScript above it in the object
    // tree is read, because its offset is what a refused drop must bring back to zero.
    auto* element = board.Session().GetCardObject(NineOfClubs)->GetComponentInParent<ElementScript>();
    EXPECT_EQ(element->Object().LocalPosition, (Engine::Vector3{0, 0, 0}));
    // Onto the waste, which never takes a card.
    board.Run(board.Drag(board.WindowPoint(NineOfClubs), StockPoint()) + "wait 1s\n");
    EXPECT_EQ(&PileOf(NineOfClubs), Game().Tableau[5].get());
    EXPECT_EQ(Game().History.size(), 0u);
    BoardAgreement::ExpectBoardAgrees(board.Session());
}

TEST_P(BoardTest, UndoTurnsAndMovesTheCardsBackAndIsIgnoredWhileInputIsFrozen) {
    Deal();
    TapAndSettle(AceOfSpades);
    board.Session().OnUndoClick();
    // At once again: frozen by the first undo.
    board.Session().OnUndoClick();
    board.Run("wait 1s\n");
    EXPECT_EQ(&PileOf(AceOfSpades), Game().Tableau[0].get());
    EXPECT_EQ(Game().History.size(), 0u);
    // The history is already empty after one undo, so its size alone would not show that the
    // second call was ignored; the count does.
    EXPECT_EQ(Game().UndoCount, 1);
    BoardAgreement::ExpectBoardAgrees(board.Session());
}

TEST_P(BoardTest, TheEmptyStocksPlaceRecyclesTheWasteAndTheStockTapIsUndone) {
    Deal();
    for (int tap = 0; tap < 24; ++tap)
        board.Run(board.Tap(StockPoint()) + "wait 20\n");
    board.Run("wait 1s\n");
    // The 28 tableau cards leave 24 in the stock, hence 24 taps. If a card were left, the next tap
    // would deal it instead of turning the waste over, so the case stops here in that event.
    ASSERT_TRUE(Game().Waste->FaceDown.empty());
    board.Run(board.Tap(StockPoint()) + "wait 1s\n");
    EXPECT_EQ(Game().Waste->FaceDown.size(), 24u);
    EXPECT_TRUE(Game().Waste->FaceUp.empty());
    BoardAgreement::ExpectBoardAgrees(board.Session());
    board.Session().OnUndoClick();
    board.Run("wait 1s\n");
    EXPECT_EQ(Game().Waste->FaceUp.size(), 24u);
    BoardAgreement::ExpectBoardAgrees(board.Session());
}

TEST_P(BoardTest, TheClockTicksOncePastEachSecondOfPlayWithoutCarryAndStandsWhilePaused) {
    Deal();
    board.Run("wait 2s\n");
    EXPECT_EQ(Game().SecondsOfGameTime, 0) << "no move made yet";
    TapAndSettle(AceOfSpades);
    const int32_t before = Game().SecondsOfGameTime;
    // Stops on the frame in which the tick shows, so the three seconds below start right after a
    // tick. The limit of 120 frames keeps a standing clock from looping for ever.
    for (int frame = 0; frame < 120 && Game().SecondsOfGameTime == before; ++frame)
        board.Run("wait 1\n");
    const int32_t ticked = Game().SecondsOfGameTime;
    ASSERT_EQ(ticked, before + 1);
    // Each tick comes at the first fixed step more than a second after the last one: two in three seconds.
    board.Run("wait 3s\n");
    // With a fixed step of 0.02 s, say, ticks would come 1.02, 2.04 and 3.06 s after the last one,
    // so the third falls outside the three seconds.
    EXPECT_EQ(Game().SecondsOfGameTime, ticked + 2);
    // The pause flag is static and would outlive this board; BoardTestScene clears it when the
    // next scene is made.
    SolitaireSessionScript::Pause();
    board.Run("wait 3s\n");
    EXPECT_EQ(Game().SecondsOfGameTime, ticked + 2);
    SolitaireSessionScript::Resume();
    board.Run("wait 2s\n");
    // Just an increase is asked for, as the case does not fix how far into a second the pause
    // began.
    EXPECT_GT(Game().SecondsOfGameTime, ticked + 2);
}

TEST_P(BoardTest, APausedBoardTakesNoPressAndAWonGameNoMove) {
    Deal();
    SolitaireSessionScript::Pause();
    TapAndSettle(AceOfSpades);
    board.Run(board.Tap(StockPoint()) + "wait 1s\n");
    EXPECT_EQ(&PileOf(AceOfSpades), Game().Tableau[0].get());
    EXPECT_EQ(Game().History.size(), 0u);
    SolitaireSessionScript::Resume();
    // Set by hand, so the flag alone is tested, without the flow that OnGameWon starts.
    Game().Won = true;
    TapAndSettle(AceOfSpades);
    board.Run(board.Drag(board.WindowPoint(QueenOfSpades), board.WindowPoint(KingOfHearts)) + "wait 1s\n");
    board.Run(board.Tap(StockPoint()) + "wait 1s\n");
    board.Session().OnUndoClick();
    EXPECT_EQ(Game().History.size(), 0u);
    BoardAgreement::ExpectViewsAgree(board.Session());
}

TEST_P(BoardTest, AFailedMoveIsLoggedWithTheBoardAndThePlayGoesOn) {
    Deal();
    // The view shows a card that the model has lost: the move request fails.
    Game().Tableau[3]->FaceUp.clear();
    // The capture has to exist before the drag, or the messages of the failed move would be
    // missed.
    Engine::LogCapture log;
    board.Run(board.Drag(board.WindowPoint(QueenOfSpades), board.WindowPoint(KingOfHearts)) + "wait 10\n");
    EXPECT_TRUE(log.Contains("Card: (Queen of Spades)"));
    // Cards are written as value and suit number: 14:0 is the Ace of Spades alone on pile 0, and
    // 2:0 is the Two of Spades on top of pile 1.
    EXPECT_TRUE(log.Contains("\nUid: Tableau #0\nFaceUp: 14:0 \nFaceDown:  \nUid: Tableau #1\nFaceUp: 2:0 "));
    TapAndSettle(AceOfSpades);
    EXPECT_EQ(&PileOf(AceOfSpades), Game().Foundations[0].get());
}

TEST_P(BoardTest, TheDealFliesEveryTableauCardFromTheStockAndTurnsTheTopCards) {
    // Made without board.Deal, which skips the deal animation. This path does not set
    // board.Session(), so the case keeps its own reference.
    SolitaireSessionScript& session = MakeSession();
    session.NewGame(ScenarioDeck());
    session.AnimateCardDeal();
    const Engine::GameObject& ace = *session.GetCardObject(AceOfSpades);
    // A turn of 0 about the second axis shows the back and 180 the face. No frame has run yet, so
    // the Ace has not been turned.
    EXPECT_EQ(ace.LocalRotation[1], 0) << "face down until its turn";
    board.Run("wait 2s\n");
    EXPECT_EQ(ace.LocalRotation[1], 180);
    EXPECT_EQ(ace.LocalPosition, (Engine::Vector3{0, 0, 0}));
    BoardAgreement::ExpectBoardAgrees(session);
}

TEST_P(BoardTest, ADestroyedBoardSavesNothingAfterTheNextGameStarted) {
    SolitaireSessionScript& old = Deal();
    // The old board's win flow would drop the running game 0.25 s after the win.
    old.OnGameWon(nullptr);
    old.Object().Destroy();
    // The new game starts before the 0.25 s are over, and the wait of one second covers the moment
    // when the old flow would have acted. The scene's own session handle was set to the old board,
    // so the new one is checked through next.
    SolitaireSessionScript& next = MakeSession();
    next.NewGame(ScenarioDeck());
    board.Run("wait 1s\n");
    BoardAgreement::ExpectSnapshotAgrees(next);
}

INSTANTIATE_BOARD_SCREENS(BoardTest);

// Five digits are a minimum, not a limit: 123456 stays whole, and the sign of -52 comes on top of
// its five digits. Minutes do not roll over into hours, so 6000 s gives 100:00.
TEST(BoardTextTest, ScoreHasFiveDigitsAfterItsSignAndTimeTwoEach) {
    const struct {
        int32_t Score;
        const char* Text;
    } scores[] = {{0, "00000"}, {35, "00035"}, {-52, "-00052"}, {123456, "123456"}};
    for (const auto& c : scores)
        EXPECT_EQ(SolitaireSessionScript::ScoreText(c.Score), c.Text) << c.Score;
    EXPECT_EQ(SolitaireSessionScript::TimeText(75), "01:15");
    EXPECT_EQ(SolitaireSessionScript::TimeText(0), "00:00");
    EXPECT_EQ(SolitaireSessionScript::TimeText(6000), "100:00");
}

// Counted from the reset clock, the freezes end at 0.2 and 0.15 s; the later end stays, so the
// shorter second call changes nothing. The expected value is the float 0.2f because, widened to
// double, it differs from the literal 0.2.
TEST(BoardTextTest, FreezesOnlyExtend) {
    Engine::Clock::Reset();
    SolitaireSessionScript::freezeTime = 0;
    SolitaireSessionScript::SetFreezeInput(0.2f);
    SolitaireSessionScript::SetFreezeInput(0.15f);
    EXPECT_DOUBLE_EQ(SolitaireSessionScript::freezeTime, 0.2f);
    // The end of the freeze is static, so it is cleared here to leave none for a later test.
    SolitaireSessionScript::freezeTime = 0;
}

} // namespace
