/*
 * Plays moves, deals, recycles and undos on hand-laid tables and checks the piles, score,
 * counters, history and the exact order of events and saves. A Table empties a new game and lets
 * its events and its persistence calls write into one Journal, so both appear in a single
 * sequence. Outside watch-only mode a completed operation leaves a Batch of commands in History,
 * and Undo takes the latest batch back, its last command first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "model/Flip.h"
#include "model/ModelException.h"
#include "model/Move.h"
#include "model/Rotate.h"
#include "gamedata/Preferences.h"

namespace {

using namespace ModelTest;
using Solitaire::Common::ModelException;
using Solitaire::Games::Solitaire::Actions::Batch;
using Solitaire::Persistence::Preferences;
using Entries = std::vector<std::string>;

const Card AceHearts = C(Denomination::Ace, Suit::Hearts);
const Card TwoHearts = C(Denomination::Two, Suit::Hearts);
const Card ThreeClubs = C(Denomination::Three, Suit::Clubs);
const Card SixHearts = C(Denomination::Six, Suit::Hearts);
const Card SevenClubs = C(Denomination::Seven, Suit::Clubs);
const Card KingClubs = C(Denomination::King, Suit::Clubs);
const Card NineSpades = C(Denomination::Nine, Suit::Spades);
const Card TenDiamonds = C(Denomination::Ten, Suit::Diamonds);

// Reads the counter without moving it on, so it has to be called before the operation whose batch
// it names; afterwards the name comes from the back of History.
std::string NextBatch() { return "Batch " + std::to_string(Batch::NextUid); }

// An empty table with a recording manager; the game is of the class asked for.
template <typename T = Game>
struct Table {
    // Declared before the game so that it is destroyed after it: the game's manager and event
    // handlers write into this journal.
    Journal journal;
    std::unique_ptr<T> game = std::make_unique<T>(Deck(FullDeckInOrder(), false, 1), nullptr, false);

    Table() {
        ClearPiles(*game);
        game->ReplacePersistenceManager(std::make_shared<RecordingManager>(journal));
        journal.Attach(*game);
        // Drops whatever the setup logged, so a test's entries start with its own first operation.
        journal.Entries.clear();
    }
    Stack& Tableau(int i) { return *game->Tableau[i]; }
    Stack& Foundation(int i) { return *game->Foundations[i]; }
    Stack& Waste() { return *game->Waste; }
};

TEST(CommandsTest, MoveThatUncoversACardRecordsMoveAndFlipInOneBatch) {
    Table table;
    table.Tableau(0).FaceDown = {ThreeClubs};
    table.Tableau(0).FaceUp = {AceHearts};
    const std::string batch = NextBatch();
    table.game->MoveCardOntoStack(AceHearts, table.Foundation(0));

    EXPECT_EQ(table.Foundation(0).FaceUp, std::vector{AceHearts});
    EXPECT_EQ(table.Tableau(0).FaceUp, std::vector{ThreeClubs});
    EXPECT_TRUE(table.Tableau(0).FaceDown.empty());
    // 10 for the card that reaches the foundation and 5 for the card turned up beneath it.
    EXPECT_EQ(table.game->Score(), 15);
    // The automatic flip belongs to the player's move and is not counted again.
    EXPECT_EQ(table.game->MoveCount, 1);
    EXPECT_EQ(table.game->FoundationStreak, 1);
    ASSERT_EQ(table.game->History.size(), 1u);
    EXPECT_EQ(table.game->History[0]->Uid, batch);
    // Each command announces and saves its own score, first 10 and then 15. The history entry, the
    // move count and the piles follow once, after the whole batch.
    EXPECT_EQ(table.journal.Entries,
              (Entries{"OnCardMoved 14:1 Tableau #0 > Foundation #0", "OnAutocompleteAvailable",
                       "OnGameScoreChanged 10", "Manager.SaveGameState", "OnCardFlipped Tableau #0 1",
                       "OnAutocompleteAvailable", "OnGameScoreChanged 15", "Manager.SaveGameState",
                       "Manager.AddHistoryEntry " + batch, "Manager.SaveGameState", "OnMoveCountChanged 1",
                       "OnMoveCountIncreased", "Manager.SaveStacksState", "OnAutocompleteAvailable"}));

    const auto& record = table.game->History[0]->Entity();
    EXPECT_EQ(record->Uid, batch);
    ASSERT_EQ(record->Actions.size(), 2u);
    const auto& move = *record->Actions[0];
    EXPECT_EQ(move.Kind, "Move");
    EXPECT_EQ(move.Card, "14:1");
    EXPECT_EQ(move.SourceStack, "Tableau #0");
    EXPECT_EQ(move.DestinationStack, "Foundation #0");
    EXPECT_EQ(move.FlipCount, 0);
    EXPECT_EQ(move.ScoreReward, 10);
    const auto& flip = *record->Actions[1];
    EXPECT_EQ(flip.Kind, "Flip");
    // A flip works on the top of one pile, so its record carries a count in place of a card and a
    // destination.
    EXPECT_EQ(flip.Card, std::nullopt);
    EXPECT_EQ(flip.DestinationStack, std::nullopt);
    EXPECT_EQ(flip.SourceStack, "Tableau #0");
    EXPECT_EQ(flip.FlipCount, 1);
    EXPECT_EQ(flip.ScoreReward, 5);
}

TEST(CommandsTest, UndoRestoresPilesAndReversesRewardsInTwoClampedSteps) {
    Table table;
    table.Tableau(0).FaceDown = {ThreeClubs};
    table.Tableau(0).FaceUp = {AceHearts};
    const std::string batch = NextBatch();
    table.game->MoveCardOntoStack(AceHearts, table.Foundation(0));
    table.journal.Entries.clear();
    table.game->Undo();

    EXPECT_EQ(table.Tableau(0).FaceDown, std::vector{ThreeClubs});
    EXPECT_EQ(table.Tableau(0).FaceUp, std::vector{AceHearts});
    EXPECT_TRUE(table.Foundation(0).FaceUp.empty());
    EXPECT_EQ(table.game->Score(), 0); // 15 - 2 = 13, then 13 - 15 clamped
    // An undo counts as a move itself: 1 for the move and 1 for taking it back.
    EXPECT_EQ(table.game->MoveCount, 2);
    EXPECT_EQ(table.game->UndoCount, 1);
    EXPECT_TRUE(table.game->History.empty());
    // The Three of Clubs is turned down before the Ace comes back on top of it; in the other order
    // the Ace would be the top card when the flip is undone. The score changes only after both
    // commands are undone.
    EXPECT_EQ(table.journal.Entries,
              (Entries{"OnCardUnFlipped Tableau #0 1", "OnAutocompleteAvailable",
                       "OnCardMoved 14:1 Foundation #0 > Tableau #0", "OnAutocompleteAvailable",
                       "OnGameScoreChanged 13", "Manager.SaveGameState", "OnGameScoreChanged 0",
                       "Manager.SaveGameState", "Manager.SaveGameState", "OnMoveCountChanged 2", "OnMoveCountIncreased",
                       "Manager.RemoveHistoryEntry " + batch, "Manager.SaveStacksState"}));

    table.journal.Entries.clear();
    table.game->Undo(); // empty history
    // With nothing to undo there is no charge, no count, no event and no save.
    EXPECT_TRUE(table.journal.Entries.empty());
    EXPECT_EQ(table.game->UndoCount, 1);
}

// The history no longer matches the piles (a torn save restored): the undo of the batch's move fails after
// its flip was undone, and the flip is done again, so the game stays as it was.
TEST(CommandsTest, UndoThatFailsHalfwayLeavesTheGameAsItWasAndReportsTheFailure) {
    Table table;
    table.Tableau(0).FaceDown = {ThreeClubs};
    table.Tableau(0).FaceUp = {AceHearts};
    table.game->MoveCardOntoStack(AceHearts, table.Foundation(0));
    // The Ace moves to the face-down part of the foundation, where the undo of the move does not
    // find it as a face-up card.
    table.Foundation(0).FaceUp.clear();
    table.Foundation(0).FaceDown = {AceHearts};
    const int score = table.game->Score();
    const int moves = table.game->MoveCount;

    EXPECT_THROW(table.game->Undo(), ModelException);
    EXPECT_EQ(table.Tableau(0).FaceUp, std::vector{ThreeClubs});
    EXPECT_TRUE(table.Tableau(0).FaceDown.empty());
    EXPECT_EQ(table.Foundation(0).FaceDown, std::vector{AceHearts});
    // The charge for an undo and the counters must not show after a failure, and the batch stays
    // in the history.
    EXPECT_EQ(table.game->Score(), score);
    EXPECT_EQ(table.game->MoveCount, moves);
    EXPECT_EQ(table.game->UndoCount, 0);
    EXPECT_EQ(table.game->History.size(), 1u);
}

TEST(CommandsTest, UndoScoreByScheme) {
    // Standard scoring from 100: 100 + 10 + 5 = 115, then 115 - 2 = 113 and 113 - 15 = 98. Vegas
    // opens at -52 and pays 5 for a foundation card, nothing for uncovering: -52 + 5 = -47, and
    // the undo returns to -52 without a charge. Taking a foundation card back costs 5 there, hence
    // -57.
    const struct {
        std::string Name;
        bool Vegas;
        int StartReward;
        bool FromFoundation;
        int AfterMove;
        int AfterUndo;
    } cases[] = {
        {"standard, uncovering move from zero", false, 0, false, 15, 0},
        {"standard, uncovering move from 100", false, 100, false, 115, 98},
        // -15 is clamped to 0 on the move, but undoing still gives the 15 back
        {"standard, foundation card back", false, 0, true, 0, 15},
        {"vegas, uncovering move", true, 0, false, -47, -52},
        {"vegas, foundation card back", true, 0, true, -57, -52},
    };
    for (const auto& c : cases) {
        // Chosen before the Table is built, because a game opens with the score of its scheme.
        Preferences::Instance().SetVegasScoring(c.Vegas);
        Table table;
        // Changes the score without making a batch, so the undo below takes back the card move
        // alone.
        table.game->TriggerScoreReward(c.StartReward);
        if (c.FromFoundation) {
            table.Foundation(0).FaceUp = {AceHearts, TwoHearts};
            table.Tableau(1).FaceUp = {ThreeClubs};
            table.game->MoveCardOntoStack(TwoHearts, table.Tableau(1));
        } else {
            table.Tableau(0).FaceDown = {ThreeClubs};
            table.Tableau(0).FaceUp = {AceHearts};
            table.game->MoveCardOntoStack(AceHearts, table.Foundation(0));
        }
        EXPECT_EQ(table.game->Score(), c.AfterMove) << c.Name;
        table.game->Undo();
        EXPECT_EQ(table.game->Score(), c.AfterUndo) << c.Name;
    }
}

TEST(CommandsTest, MoveRewardsBySourceAndTarget) {
    const struct {
        std::string Name;
        bool FromWaste;
        bool ToFoundation;
        int Reward;
    } cases[] = {
        {"waste to foundation", true, true, 10},
        {"waste to tableau", true, false, 5},
        {"tableau to tableau", false, false, 0},
    };
    for (const auto& c : cases) {
        Table table;
        // Starting at 100 lets a wrong negative reward show, where at 0 it would be clamped away.
        table.game->TriggerScoreReward(100);
        Stack& source = c.FromWaste ? table.Waste() : table.Tableau(0);
        // The Ace can open the empty foundation, and the Nine of Spades fits on the Ten of
        // Diamonds.
        source.FaceUp = {c.ToFoundation ? AceHearts : NineSpades};
        table.Tableau(1).FaceUp = {TenDiamonds};
        table.game->MoveCardOntoStack(source.FaceUp.back(), c.ToFoundation ? table.Foundation(0) : table.Tableau(1));
        EXPECT_EQ(table.game->Score(), 100 + c.Reward) << c.Name;
        EXPECT_EQ(table.game->History.back()->Actions.size(), 1u) << c.Name;
    }
}

TEST(CommandsTest, MovingOffTheWasteNeverTurnsAStockCard) {
    Table table;
    // The waste pile holds the stock as its face-down cards and the dealt cards face up. The flip
    // that follows a move off a tableau pile must therefore skip it, or each card played from the
    // waste would deal another one for free.
    table.Waste().FaceDown = {ThreeClubs};
    table.Waste().FaceUp = {AceHearts};
    table.game->MoveCardOntoStack(AceHearts, table.Foundation(0));
    EXPECT_TRUE(table.Waste().FaceUp.empty());
    EXPECT_EQ(table.Waste().FaceDown, std::vector{ThreeClubs});
    EXPECT_EQ(table.game->History.back()->Actions.size(), 1u);
}

TEST(CommandsTest, RunMovesWithTheCardsAboveItAndFoundationStreakResets) {
    Table table;
    table.Tableau(0).FaceUp = {KingClubs, SevenClubs, SixHearts};
    table.Tableau(1).FaceUp = {C(Denomination::Eight, Suit::Diamonds)};
    // Set to 3 so that the reset to 0 by a move between tableau piles can be seen.
    table.game->FoundationStreak = 3;
    // Only the Seven is named; the Six above it goes along and keeps its place on top.
    table.game->MoveCardOntoStack(SevenClubs, table.Tableau(1));
    EXPECT_EQ(table.Tableau(1).FaceUp, (std::vector{C(Denomination::Eight, Suit::Diamonds), SevenClubs, SixHearts}));
    EXPECT_EQ(table.Tableau(0).FaceUp, std::vector{KingClubs});
    EXPECT_EQ(table.game->FoundationStreak, 0);
    table.game->Undo();
    EXPECT_EQ(table.Tableau(0).FaceUp, (std::vector{KingClubs, SevenClubs, SixHearts}));
}

TEST(CommandsTest, MovingAFaceDownOrMissingCardFails) {
    Table table;
    table.Tableau(0).FaceDown = {ThreeClubs};
    table.Tableau(0).FaceUp = {AceHearts};
    // The Three is in the pile but face down, and the King in the next call is in no pile at all.
    EXPECT_THROW(table.game->MoveCardOntoStack(ThreeClubs, table.Tableau(1)), ModelException);
    EXPECT_THROW(table.game->MoveCardOntoStack(KingClubs, table.Tableau(1)), ModelException);
    // Size counts face-down and face-up cards, so 2 means that neither failed move took a card
    // away.
    EXPECT_EQ(table.Tableau(0).Size(), 2);
}

TEST(CommandsTest, CommandWithoutAPileFailsWithTheModelError) {
    Table table;
    namespace Actions = Solitaire::Games::Solitaire::Actions;
    Actions::Flip flip(*table.game, nullptr);
    Actions::Rotate rotate(*table.game, nullptr);
    // The Ace must lie in a pile, so that the move below has its card and lacks only the
    // destination.
    table.Tableau(0).FaceUp = {AceHearts};
    Actions::Move move(*table.game, AceHearts, nullptr, 0);
    EXPECT_THROW(flip.Do(), ModelException);
    EXPECT_THROW(rotate.Do(), ModelException);
    EXPECT_THROW(move.Do(), ModelException);
    EXPECT_THROW(move.Undo(), ModelException);
    EXPECT_EQ(table.Tableau(0).FaceUp, std::vector{AceHearts});
}

TEST(CommandsTest, DealTurnsUpToOneDealOfStockCards) {
    const struct {
        bool DrawThree;
        // The last element is the top of the stock. Cards are turned one by one, so their order is
        // reversed: from a stock ending in Two, Three, King a draw of three gives King, Three,
        // Two, with the Two on top. A stock of two cards gives both.
        std::vector<Card> Stock;
        std::vector<Card> FaceUp;
    } cases[] = {
        {false, {AceHearts, TwoHearts, ThreeClubs}, {ThreeClubs}},
        {true, {AceHearts, TwoHearts, ThreeClubs, KingClubs}, {KingClubs, ThreeClubs, TwoHearts}},
        {true, {AceHearts, TwoHearts}, {TwoHearts, AceHearts}},
        {false, {}, {}},
    };
    for (const auto& c : cases) {
        Journal journal;
        std::unique_ptr<Game> game =
            c.DrawThree ? std::make_unique<DealThreeSolitaire>(Deck(FullDeckInOrder(), false, 1), nullptr, false)
                        : std::make_unique<Game>(Deck(FullDeckInOrder(), false, 1), nullptr, false);
        ClearPiles(*game);
        game->Waste->FaceDown = c.Stock;
        journal.Attach(*game);
        game->DealCardsFromWasteStack();
        EXPECT_EQ(game->Waste->FaceUp, c.FaceUp);
        // This holds for the empty stock too: a deal that turns 0 cards still counts as a move and
        // leaves a batch that can be undone.
        EXPECT_EQ(game->MoveCount, 1);
        EXPECT_EQ(game->Score(), 0);
        ASSERT_EQ(game->History.size(), 1u);
        EXPECT_EQ(game->History[0]->Entity()->Actions[0]->FlipCount, static_cast<int>(c.FaceUp.size()));
        // Only event handlers are attached here, with no RecordingManager in the game, so no save
        // calls appear.
        EXPECT_EQ(journal.Entries,
                  (Entries{"OnCardFlipped Waste " + std::to_string(c.FaceUp.size()), "OnAutocompleteAvailable",
                           "OnGameScoreChanged 0", "OnMoveCountChanged 1", "OnMoveCountIncreased"}));
        game->Undo();
        EXPECT_EQ(game->Waste->FaceDown, c.Stock);
        EXPECT_TRUE(game->Waste->FaceUp.empty());
    }
}

TEST(CommandsTest, DrawOneRecycleCostsAHundredAndCountsAMove) {
    Table table;
    table.game->TriggerScoreReward(250);
    table.Waste().FaceUp = {AceHearts, TwoHearts, ThreeClubs};
    table.journal.Entries.clear();
    EXPECT_TRUE(table.game->RotateWasteStack());
    const std::string batch = table.game->History.back()->Uid;
    // Turning the pile over reverses it: the Ace, dealt first, is at the end and so on top of the
    // stock, and the next pass deals the cards in the same order.
    EXPECT_EQ(table.Waste().FaceDown, (std::vector{ThreeClubs, TwoHearts, AceHearts}));
    EXPECT_EQ(table.game->Score(), 150);
    EXPECT_EQ(table.game->MoveCount, 1);
    EXPECT_EQ(table.game->WastePileFlipCount, 1);
    EXPECT_EQ(table.journal.Entries,
              (Entries{"OnStackRotated Waste", "OnAutocompleteAvailable", "OnGameScoreChanged 150",
                       "Manager.SaveGameState", "Manager.AddHistoryEntry " + batch, "Manager.SaveGameState",
                       "OnMoveCountChanged 1", "OnMoveCountIncreased", "Manager.SaveStacksState"}));
    EXPECT_EQ(table.game->History[0]->Entity()->Actions[0]->Kind, "Rotate");
    EXPECT_EQ(table.game->History[0]->Entity()->Actions[0]->SourceStack, "Waste");
    // No card is face up after the first recycle, yet the second one is carried out and charged:
    // 150 - 100 = 50.
    table.game->RotateWasteStack();
    EXPECT_EQ(table.game->Score(), 50);

    table.game->Undo();
    // Undoing the second recycle alone already brings all three cards face up again, in their old
    // order.
    EXPECT_EQ(table.Waste().FaceUp, (std::vector{AceHearts, TwoHearts, ThreeClubs}));
    EXPECT_EQ(table.game->WastePileFlipCount, 2); // an undone recycle still counts
}

TEST(CommandsTest, DrawThreeRecyclesAreFreeThreeTimesThenCostTwentyAndAreNoMove) {
    Table<DealThreeSolitaire> table;
    table.game->TriggerScoreReward(250);
    // The price depends on how many recycles there have been, not on the cards: the waste is empty
    // throughout. The fourth gives 250 - 20 = 230 and the fifth 230 - 20 = 210.
    const int expected[] = {250, 250, 250, 230, 210};
    for (const int score : expected) {
        table.journal.Entries.clear();
        EXPECT_TRUE(table.game->RotateWasteStack());
        const std::string batch = table.game->History.back()->Uid;
        EXPECT_EQ(table.game->Score(), score);
        // Unlike draw one, there are no move count events, and another autocomplete check comes
        // after the piles are saved. The recycle still gets a history entry, so it can be undone.
        EXPECT_EQ(table.journal.Entries,
                  (Entries{"OnStackRotated Waste", "OnAutocompleteAvailable",
                           "OnGameScoreChanged " + std::to_string(score), "Manager.SaveGameState",
                           "Manager.AddHistoryEntry " + batch, "Manager.SaveStacksState", "OnAutocompleteAvailable"}));
    }
    EXPECT_EQ(table.game->MoveCount, 0);
}

TEST(CommandsTest, RecycleLimitsOutsideStandardScoring) {
    Preferences::Instance().SetVegasScoring(true);
    {
        Table<> drawOne;
        // Draw one under Vegas allows no recycle at all, and the refusal comes before any event,
        // save or count.
        EXPECT_FALSE(drawOne.game->RotateWasteStack());
        EXPECT_TRUE(drawOne.journal.Entries.empty());
        EXPECT_EQ(drawOne.game->WastePileFlipCount, 0);
    }
    {
        Table<DealThreeSolitaire> drawThree;
        drawThree.Waste().FaceUp = {AceHearts};
        EXPECT_TRUE(drawThree.game->RotateWasteStack());
        drawThree.game->Undo();
        // Two recycles are allowed here, and the undone one has used up the first, so after this
        // one the next is refused.
        EXPECT_TRUE(drawThree.game->RotateWasteStack());
        EXPECT_FALSE(drawThree.game->CanRotateStack());
        EXPECT_FALSE(drawThree.game->RotateWasteStack());
        // Neither the recycles nor the undo changed the Vegas opening score.
        EXPECT_EQ(drawThree.game->Score(), -52);
    }
    {
        Table<DealThreeSolitaire> lastThree;
        // The limit follows this field and not just the class: with the type changed, a draw-three
        // game refuses even its first recycle.
        lastThree.game->type = "Solitaire";
        EXPECT_FALSE(lastThree.game->RotateWasteStack());
    }
}

TEST(CommandsTest, WinningMoveRaisesTheWonEventBeforeTheLastAutocompleteCheck) {
    Table table;
    for (int suit = 0; suit < 4; ++suit) {
        // The Ace, stored as 14, comes first because it lies at the bottom of a foundation.
        for (int denomination : {14, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) {
            const Card card = C(static_cast<Denomination>(denomination), static_cast<Suit>(suit));
            // The King of Clubs is held back so that playing it completes the last foundation.
            if (card != KingClubs) {
                table.Foundation(suit).FaceUp.push_back(card);
            }
        }
    }
    table.Tableau(4).FaceUp = {KingClubs};
    table.game->SecondsOfGameTime = 10;
    table.game->MoveCardOntoStack(KingClubs, table.Foundation(3));
    const std::string batch = table.game->History.back()->Uid;
    EXPECT_TRUE(table.game->Won);
    // 10 for the move and 28000 for the win. The bonus raises no score event of its own: the
    // journal below shows only the 10.
    EXPECT_EQ(table.game->Score(), 10 + 28000);
    // The win comes after the batch is complete and its piles are saved, and the manager hears of
    // it before the listeners of OnGameWon do.
    EXPECT_EQ(table.journal.Entries,
              (Entries{"OnCardMoved 13:3 Tableau #4 > Foundation #3", "OnAutocompleteAvailable",
                       "OnGameScoreChanged 10", "Manager.SaveGameState", "Manager.AddHistoryEntry " + batch,
                       "Manager.SaveGameState", "OnMoveCountChanged 1", "OnMoveCountIncreased",
                       "Manager.SaveStacksState", "Manager.OnGameWon", "OnGameWon record", "OnAutocompleteAvailable"}));
}

TEST(CommandsTest, WatchOnlyGameChangesPilesAndCountersButKeepsAndSavesNothing) {
    Table table;
    table.game->SetWatchOnly(true);
    table.Tableau(0).FaceDown = {ThreeClubs};
    table.Tableau(0).FaceUp = {AceHearts};
    table.journal.Entries.clear();
    table.game->MoveCardOntoStack(AceHearts, table.Foundation(0));
    // The stock is empty, so this turns 0 cards but still brings the move count to 2.
    table.game->DealCardsFromWasteStack();
    EXPECT_EQ(table.game->Score(), 15);
    EXPECT_EQ(table.game->MoveCount, 2);
    EXPECT_TRUE(table.game->History.empty());
    // What remains are the events that show piles, score and moves; the manager calls and the
    // autocomplete checks seen in a normal game are gone.
    EXPECT_EQ(
        table.journal.Entries,
        (Entries{"OnCardMoved 14:1 Tableau #0 > Foundation #0", "OnGameScoreChanged 10", "OnCardFlipped Tableau #0 1",
                 "OnGameScoreChanged 15", "OnMoveCountChanged 1", "OnMoveCountIncreased", "OnCardFlipped Waste 0",
                 "OnGameScoreChanged 15", "OnMoveCountChanged 2", "OnMoveCountIncreased"}));
}

TEST(CommandsTest, BatchNumbersCountUpFromZeroAndWrapLikeThirtyTwoBits) {
    // The counter is static and shared with the other tests in the process, so it is put back at
    // the end.
    const int32_t saved = Batch::NextUid;
    Batch::NextUid = 0;
    EXPECT_EQ(Batch().Uid, "Batch 0");
    EXPECT_EQ(Batch().Uid, "Batch 1");
    // The step after 2147483647 must wrap to -2147483648; plain signed overflow is undefined in
    // C++, so the increment may not rely on it.
    Batch::NextUid = INT32_MAX;
    EXPECT_EQ(Batch().Uid, "Batch 2147483647");
    EXPECT_EQ(Batch().Uid, "Batch -2147483648");
    Batch::NextUid = saved;
}

TEST(CommandsTest, CommandTextsForLogs) {
    Table<DealThreeSolitaire> table;
    table.Waste().FaceDown = {AceHearts, TwoHearts, ThreeClubs};
    table.Tableau(0).FaceUp = {SixHearts};
    table.Tableau(1).FaceUp = {SevenClubs};
    namespace Actions = Solitaire::Games::Solitaire::Actions;
    Actions::Flip flip(*table.game, &table.Waste());
    // The number of turned cards is known only once the flip is done, so the text leaves it out
    // before that.
    EXPECT_EQ(flip.ToString(), "Flip: Waste");
    flip.Do();
    EXPECT_EQ(flip.ToString(), "Flip: Waste 3 times");
    // The text names the top card of the destination, not the pile. These moves are only built and
    // never done, so the Six stays where it is for the checks that follow.
    EXPECT_EQ(Actions::Move(*table.game, SixHearts, &table.Tableau(1), 0).ToString(),
              "Move: (Six of Hearts) to (Seven of Clubs)");
    EXPECT_EQ(Actions::Move(*table.game, SixHearts, &table.Tableau(2), 0).ToString(),
              "Move: (Six of Hearts) to Empty stack");
    Card card;
    Stack* destination = nullptr;
    int offset = 0;
    // The results come back through the three arguments, and the offset of 4 is returned just as
    // it was given.
    Actions::Move(*table.game, SixHearts, &table.Tableau(2), 4).GetMoveInfo(card, destination, offset);
    EXPECT_EQ(card, SixHearts);
    EXPECT_EQ(destination, &table.Tableau(2));
    EXPECT_EQ(offset, 4);
}

} // namespace
