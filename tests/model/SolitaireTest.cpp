/*
 * Tests the rules of the live game: dealing, starting score and rewards, the clock, legal moves,
 * lookups and how a game ends. Most cases build a game from an ordered deck, put piles or counters
 * directly into the state they need, call one operation and compare the result. Where order
 * matters, a journal hears the events and, if a recording manager is installed, its calls too. A
 * game fixes its scoring scheme when it is constructed, so preferences are set before that, and
 * entries made during setup are cleared before the step under test.
 */
#include <gtest/gtest.h>

#include "RecordingAnalytics.h"

#include <memory>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "engine/Log.h"
#include "model/ModelException.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/SDK.h"
#include "gamedata/Preferences.h"

namespace {

using namespace ModelTest;
using Solitaire::Common::ModelException;
using Solitaire::Persistence::Preferences;

// Builds a draw-one game without a manager and deals no cards; tests that need a layout call
// DealCards or fill the piles themselves. The ordered deck has seed 7 and is not marked winnable.
std::unique_ptr<Game> NewGame(bool watchOnly = false) {
    return std::make_unique<Game>(Deck(FullDeckInOrder(), false, 7), nullptr, watchOnly);
}

// Tableau pile n takes n face-down cards and then one face-up card, straight from the front of the
// deck. The deal is expected to raise no events, so the journal is attached beforehand.
TEST(SolitaireTest, DealFillsTableauPileByPileAndLeavesTheRestAsStock) {
    const Deck deck = Deck::GetRandomDeck(77);
    Game game(deck, nullptr, false);
    Journal journal;
    journal.Attach(game);
    game.DealCards();
    // Index of the first card of the current pile. Pile 0 takes card 0, pile 1 takes cards 1 and
    // 2, pile 2 takes cards 3 to 5 with 5 face up, and so on to 1 + 2 + ... + 7 = 28. The other 24
    // cards are the stock.
    size_t next = 0;
    for (size_t pile = 0; pile < 7; ++pile) {
        const Stack& tableau = *game.Tableau[pile];
        EXPECT_EQ(tableau.FaceDown, std::vector<Card>(deck.Cards.begin() + next, deck.Cards.begin() + next + pile));
        EXPECT_EQ(tableau.FaceUp, std::vector<Card>{deck.Cards[next + pile]});
        next += pile + 1;
    }
    EXPECT_EQ(next, 28u);
    EXPECT_EQ(game.Waste->FaceDown, std::vector<Card>(deck.Cards.begin() + 28, deck.Cards.end()));
    EXPECT_TRUE(game.Waste->FaceUp.empty());
    for (const auto& foundation : game.Foundations) {
        EXPECT_EQ(foundation->Size(), 0);
    }
    EXPECT_TRUE(journal.Entries.empty());
}

TEST(SolitaireTest, NewGameNamesItsPilesAndWritesItsSnapshotRecord) {
    const auto game = NewGame();
    // Seven tableau piles, four foundations and the waste.
    EXPECT_EQ(game->IndexedStacks.size(), 12u);
    // Compares addresses, so the lookup has to return the game's own pile and not an equal one.
    EXPECT_EQ(&game->GetStackById("Foundation #3"), game->Foundations[3].get());
    EXPECT_EQ(&game->GetStackById("Tableau #6"), game->Tableau[6].get());
    EXPECT_EQ(&game->GetStackById("Waste"), game->Waste.get());
    EXPECT_THROW(game->GetStackById("Tableau #7"), ModelException);
    EXPECT_EQ(game->entity->Kind, "Solitaire");
    EXPECT_EQ(game->entity->Deck, game->Deck.SerializeToString());
    ASSERT_EQ(game->entity->Stacks.size(), 12u);
    // The record lists tableau piles at 0 to 6, foundations at 7 to 10 and the waste at 11.
    EXPECT_EQ(game->entity->Stacks[0]->Uid, "Tableau #0");
    EXPECT_EQ(game->entity->Stacks[7]->Uid, "Foundation #0");
    EXPECT_EQ(game->entity->Stacks[11]->Uid, "Waste");
    EXPECT_EQ(game->DeckSeed, 7);
    EXPECT_FALSE(game->DeckIsWinnable);
}

// Standard games start at 0 and Vegas games at -52. A cumulative game adds a carried total, which
// depends on the last game's type: after a cumulative game it is the last score (10 - 52 = -42,
// the stored 500 is ignored), after a plain Vegas game the stored total plus the last score (100 +
// 10 - 52 = 58), and after a Standard game just the stored total (30 - 52 = -22).
TEST(SolitaireTest, StartingScoreFollowsTheScoringSettingsAndTheCarriedTotal) {
    const struct {
        bool Vegas;
        bool Cumulative;
        ScoreType LastType;
        int LastScore;
        int CumulativeScore;
        bool WatchOnly;
        ScoreType Scheme;
        int Score;
        // The total expected in the preferences afterwards. Starting a cumulative game writes its
        // score there, but a watch-only game leaves the total alone: the last row starts at -22
        // and the stored 30 stays.
        int StoredCumulative;
    } cases[] = {
        {false, false, ScoreType::None, 0, 0, false, ScoreType::Standard, 0, 0},
        {false, true, ScoreType::VegasCumulative, 10, 0, false, ScoreType::Standard, 0, 0},
        {true, false, ScoreType::None, 0, 0, false, ScoreType::Vegas, -52, 0},
        {true, true, ScoreType::VegasCumulative, 10, 500, false, ScoreType::VegasCumulative, -42, -42},
        {true, true, ScoreType::Vegas, 10, 100, false, ScoreType::VegasCumulative, 58, 58},
        {true, true, ScoreType::Standard, 10, 30, false, ScoreType::VegasCumulative, -22, -22},
        {true, true, ScoreType::None, 10, 30, true, ScoreType::VegasCumulative, -22, 30},
    };
    for (const auto& c : cases) {
        // Set before the game is built, because the constructor is what reads and updates these
        // values.
        auto& preferences = Preferences::Instance();
        preferences.SetVegasScoring(c.Vegas);
        preferences.SetCumulativeVegasScoring(c.Cumulative);
        preferences.SetLastGameScoreType(c.LastType);
        preferences.SetLastGameScore(c.LastScore);
        preferences.SetCumulativeScore(c.CumulativeScore);
        const auto game = NewGame(c.WatchOnly);
        EXPECT_EQ(game->scoreType, c.Scheme);
        EXPECT_EQ(game->Score(), c.Score);
        EXPECT_EQ(preferences.CumulativeScore(), c.StoredCumulative);
    }
}

// The Vegas game is built first and the setting is then switched off, so the two schemes exist
// side by side and each game must keep its own. The draw-three game uses Standard scoring and
// differs from draw-one just at code 5, with -20 in place of -100.
TEST(SolitaireTest, RewardsFollowTheScoringScheme) {
    Preferences::Instance().SetVegasScoring(true);
    const auto vegas = NewGame();
    Preferences::Instance().SetVegasScoring(false);
    const auto standard = NewGame();
    const DealThreeSolitaire drawThree(Deck(FullDeckInOrder(), false, 1), nullptr, false);
    const struct {
        int Code;
        int Standard;
        int Vegas;
        int DrawThreeStandard;
    } cases[] = {
        {1, 10, 5, 10}, {2, 10, 5, 10},       {3, 5, 0, 5},   {4, -15, -5, -15}, {5, -100, 0, -20},
        {6, 5, 0, 5},   {7, 28000, 0, 28000}, {8, -2, 0, -2}, {9, -2, 0, -2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(standard->GetReward(c.Code), c.Standard) << c.Code;
        EXPECT_EQ(vegas->GetReward(c.Code), c.Vegas) << c.Code;
        EXPECT_EQ(drawThree.GetReward(c.Code), c.DrawThreeStandard) << c.Code;
    }
    // In place before the call below, so that it catches the message. A code outside the table
    // gives 0 points and one log line.
    Engine::LogCapture log;
    EXPECT_EQ(standard->GetReward(10), 0);
    EXPECT_EQ(log.Count("Unrecognized action: 10"), 1u);
}

// The bonus equals 700000 divided by the seconds, with less than 25 counted as 25, rounded down:
// 700000 / 26 is 26923 and 700000 / 3600 is 194.
TEST(SolitaireTest, WinBonusDividesByTheGameTimeOfAtLeastTwentyFiveSeconds) {
    const auto game = NewGame();
    const struct {
        int Seconds;
        int Bonus;
    } cases[] = {{0, 28000}, {10, 28000}, {25, 28000}, {26, 26923}, {100, 7000}, {3600, 194}};
    for (const auto& c : cases) {
        game->SecondsOfGameTime = c.Seconds;
        EXPECT_EQ(game->GetReward(7), c.Bonus) << c.Seconds;
    }
}

// The clamp works after each reward, not on the sum: -2 then 5 gives 0 and then 5, not 3. Vegas
// scores may go below zero, so -52 - 5 is -57.
TEST(SolitaireTest, ScoreClampsAtZeroOnlyInStandardScoring) {
    const struct {
        bool Vegas;
        std::vector<int> Rewards;
        int Score;
    } cases[] = {
        {false, {10, -15}, 0}, {false, {10, -5, 3}, 8}, {false, {-2, 5}, 5}, {true, {-5}, -57}, {true, {5, 0}, -47},
    };
    for (const auto& c : cases) {
        Preferences::Instance().SetVegasScoring(c.Vegas);
        const auto game = NewGame();
        Journal journal;
        journal.Attach(*game);
        for (const int reward : c.Rewards) {
            game->TriggerScoreReward(reward);
        }
        EXPECT_EQ(game->Score(), c.Score);
        EXPECT_EQ(journal.Entries.back(), "OnGameScoreChanged " + std::to_string(c.Score));
        // One event per reward, even when the reward is 0 or the clamp absorbs part of it.
        EXPECT_EQ(journal.Entries.size(), c.Rewards.size());
    }
}

// Follows one game through 20 seconds. Ticks before the first move do nothing, each tenth second
// costs two points, the score stops at zero, and a won game's clock stands still.
TEST(SolitaireTest, ClockRunsFromTheFirstMoveAndCostsTwoPointsEveryTenthSecond) {
    const auto game = NewGame();
    Journal journal;
    game->ReplacePersistenceManager(std::make_shared<RecordingManager>(journal));
    journal.Attach(*game);
    // Installing the manager has already logged its saves, so they are dropped here.
    journal.Entries.clear();
    game->TickSecond();
    EXPECT_EQ(game->SecondsOfGameTime, 0);
    EXPECT_TRUE(journal.Entries.empty());

    // Written directly, which starts the clock without playing a move or logging one.
    game->MoveCount = 1;
    game->TriggerScoreReward(5);
    journal.Entries.clear();
    for (int second = 1; second <= 9; ++second) {
        game->TickSecond();
    }
    EXPECT_EQ(game->Score(), 5);
    EXPECT_EQ(journal.Entries.size(), 18u); // the time event and a save every second
    // Two entries per second put the ninth second at indexes 16 and 17, event first and save
    // second.
    EXPECT_EQ(journal.Entries[16], "OnGameTimeChanged 9");
    journal.Entries.clear();
    game->TickSecond();
    EXPECT_EQ(game->Score(), 3);
    // The penalty comes before the time event, and each of the two is followed by its own save.
    EXPECT_EQ(journal.Entries, (std::vector<std::string>{"OnGameScoreChanged 3", "Manager.SaveGameState",
                                                         "OnGameTimeChanged 10", "Manager.SaveGameState"}));
    // Brings the score from 3 to 0, so the penalty at second 20 would make it -2 without the
    // clamp.
    game->TriggerScoreReward(-3);
    for (int second = 11; second <= 20; ++second) {
        game->TickSecond();
    }
    EXPECT_EQ(game->Score(), 0); // clamped

    game->Won = true;
    journal.Entries.clear();
    game->TickSecond();
    EXPECT_EQ(game->SecondsOfGameTime, 20);
    EXPECT_TRUE(journal.Entries.empty());
}

// Ten ticks reach the second at which a Standard game pays, yet the score must stay at the Vegas
// start of -52.
TEST(SolitaireTest, VegasTimePenaltyIsZero) {
    Preferences::Instance().SetVegasScoring(true);
    const auto game = NewGame();
    game->MoveCount = 1;
    for (int second = 1; second <= 10; ++second) {
        game->TickSecond();
    }
    EXPECT_EQ(game->Score(), -52);
}

// One move to judge. Both card lists run from the bottom of the pile to the top, so the first card
// of Run has to fit on the last card of DestinationFaceUp.
struct MergeCase {
    std::string Name;
    std::vector<Card> Run;
    std::vector<Card> DestinationFaceUp;
    bool ToFoundation;
    bool Legal;
};

// Foundations accept one card at a time, starting with an ace and rising in the same suit. Tableau
// piles accept a king when empty, and otherwise a run whose first card is one lower and of the
// other colour. An ace does not go onto a two there, although it counts as the low card on a
// foundation.
TEST(SolitaireTest, MoveLegalityFollowsFoundationAndTableauRules) {
    const auto d = [](Denomination denomination, Suit suit) { return C(denomination, suit); };
    const MergeCase cases[] = {
        {"Ace onto empty foundation", {d(Denomination::Ace, Suit::Hearts)}, {}, true, true},
        {"Two onto empty foundation", {d(Denomination::Two, Suit::Hearts)}, {}, true, false},
        {"Two onto its Ace", {d(Denomination::Two, Suit::Hearts)}, {d(Denomination::Ace, Suit::Hearts)}, true, true},
        {"Two onto another Ace",
         {d(Denomination::Two, Suit::Spades)},
         {d(Denomination::Ace, Suit::Hearts)},
         true,
         false},
        {"Three onto Two",
         {d(Denomination::Three, Suit::Hearts)},
         {d(Denomination::Ace, Suit::Hearts), d(Denomination::Two, Suit::Hearts)},
         true,
         true},
        {"Four onto Two",
         {d(Denomination::Four, Suit::Hearts)},
         {d(Denomination::Ace, Suit::Hearts), d(Denomination::Two, Suit::Hearts)},
         true,
         false},
        {"two cards onto foundation",
         {d(Denomination::Two, Suit::Hearts), d(Denomination::Ace, Suit::Spades)},
         {d(Denomination::Ace, Suit::Hearts)},
         true,
         false},
        {"King onto empty tableau", {d(Denomination::King, Suit::Clubs)}, {}, false, true},
        {"Queen onto empty tableau", {d(Denomination::Queen, Suit::Clubs)}, {}, false, false},
        {"King onto a pile", {d(Denomination::King, Suit::Clubs)}, {d(Denomination::Ace, Suit::Hearts)}, false, false},
        {"red Six onto black Seven",
         {d(Denomination::Six, Suit::Hearts)},
         {d(Denomination::Seven, Suit::Clubs)},
         false,
         true},
        {"red Six onto red Seven",
         {d(Denomination::Six, Suit::Hearts)},
         {d(Denomination::Seven, Suit::Diamonds)},
         false,
         false},
        {"Ace onto Two", {d(Denomination::Ace, Suit::Hearts)}, {d(Denomination::Two, Suit::Clubs)}, false, false},
        {"run rooted at Five onto Six",
         {d(Denomination::Five, Suit::Spades), d(Denomination::Four, Suit::Hearts)},
         {d(Denomination::Six, Suit::Diamonds)},
         false,
         true},
    };
    for (const auto& c : cases) {
        const auto game = NewGame();
        // Leaves the destination without face-down cards too, so the rows with no destination
        // cards really describe an empty pile.
        ClearPiles(*game);
        // The destination must be one of the game's own piles, since a loose stack is refused
        // whatever the card.
        Stack& destination = c.ToFoundation ? *game->Foundations[1] : *game->Tableau[2];
        destination.FaceUp = c.DestinationFaceUp;
        Stack run;
        run.FaceUp = c.Run;
        EXPECT_EQ(game->CanMergeStacks(&run, &destination), c.Legal) << c.Name;
        // The overload taking a single card must agree with the one taking a run; a longer run has
        // no such form.
        if (c.Run.size() == 1) {
            EXPECT_EQ(game->CanMergeStacks(c.Run[0], &destination), c.Legal) << c.Name;
        }
    }
}

// The king and the ace are cards that an empty tableau pile or foundation would accept, so the
// refusals come from the destination and not from the card.
TEST(SolitaireTest, NothingGoesOntoTheWaste) {
    const auto game = NewGame();
    ClearPiles(*game);
    EXPECT_FALSE(game->CanMergeStacks(C(Denomination::King, Suit::Clubs), game->Waste.get()));
    Stack loose;
    EXPECT_FALSE(game->CanMergeStacks(C(Denomination::Ace, Suit::Clubs), &loose));
}

TEST(SolitaireTest, MissingPileIsReportedToAnalyticsAndRefused) {
    // Created before the calls below so that their events are recorded.
    const RecordingAnalytics analytics;
    const std::vector<Velmora::Event>& events = analytics.Events();
    const auto game = NewGame();
    Stack run;
    run.FaceUp = {C(Denomination::Ace, Suit::Hearts)};
    EXPECT_FALSE(game->CanMergeStacks(&run, nullptr));
    EXPECT_FALSE(game->CanMergeStacks(nullptr, game->Tableau[0].get()));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Name, "CanMergeStacksNullRef");
    // Each value tells whether that argument was null, so "True" marks the missing pile: the
    // destination in the first call, the moved stack in the second.
    EXPECT_EQ(*events[0].PayloadString, (Velmora::StringPayload{{"stack", "False"}, {"destination", "True"}}));
    EXPECT_EQ(*events[1].PayloadString, (Velmora::StringPayload{{"stack", "True"}, {"destination", "False"}}));
}

// The third game is of the draw-three class, but its type text and deal size are changed to the
// draw-one values. It then deals one card while its waste still spreads to three, and its record
// keeps the kind of its class despite the new type text.
TEST(SolitaireTest, EachDealModeHasItsClassTypeAndWaste) {
    const Solitaire::Common::Deck deck(FullDeckInOrder(), false, 1);
    const Game drawOne(deck, nullptr, false);
    const DealThreeSolitaire drawThree(deck, nullptr, false);
    DealThreeSolitaire lastThree(deck, nullptr, false);
    lastThree.type = "Solitaire";
    // The cast is to a reference, so it throws if the waste is of another kind.
    dynamic_cast<Stack::DealThree&>(*lastThree.Waste).dealsize = 1;

    EXPECT_EQ(drawOne.Type(), "Solitaire");
    EXPECT_EQ(drawOne.Waste->DealSize(), 1);
    EXPECT_EQ(drawOne.Waste->Entity()->Kind, "Stack");
    EXPECT_EQ(drawThree.Type(), "DealThreeSolitaire");
    EXPECT_EQ(drawThree.Waste->DealSize(), 3);
    EXPECT_EQ(drawThree.Waste->ExpandedSize(), 3);
    EXPECT_EQ(drawThree.entity->Kind, "DealThreeSolitaire");
    EXPECT_EQ(lastThree.Type(), "Solitaire");
    EXPECT_EQ(lastThree.Waste->DealSize(), 1);
    EXPECT_EQ(lastThree.Waste->ExpandedSize(), 3);
    EXPECT_EQ(lastThree.entity->Kind, "DealThreeSolitaire");
}

// The search goes through the piles, not the deck, so a card still listed in the deck but taken
// off its pile is not found.
TEST(SolitaireTest, LookupOfACardNoPileHoldsFails) {
    const auto game = NewGame();
    game->DealCards();
    EXPECT_EQ(&game->GetStackByCard(game->Deck.Cards[0]), game->Tableau[0].get());
    EXPECT_EQ(&game->GetStackByCard(game->Deck.Cards[51]), game->Waste.get());
    // The stock keeps deck order, cards 28 to 51, so removing its last card takes away exactly the
    // one looked up next.
    game->Waste->FaceDown.pop_back();
    EXPECT_THROW(game->GetStackByCard(game->Deck.Cards[51]), ModelException);
    EXPECT_THROW(game->GetCardById("1:1"), ModelException);
}

// At 100 seconds the bonus is 700000 / 100 = 7000. The total rises by that amount without a score
// event, and the manager is asked for its record before the win is announced with it.
TEST(SolitaireTest, WinAddsTheBonusOnceWithoutScoreEventAndRaisesTheManagersRecord) {
    const auto game = NewGame();
    Journal journal;
    game->ReplacePersistenceManager(std::make_shared<RecordingManager>(journal));
    journal.Attach(*game);
    journal.Entries.clear();
    ClearPiles(*game);
    game->SecondsOfGameTime = 100;
    for (int suit = 0; suit < 4; ++suit) {
        // Ace first, then 2 to 12, leaves each foundation one king short, so the first check must
        // not report a win.
        for (int denomination : {14, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
            game->Foundations[suit]->FaceUp.push_back(
                C(static_cast<Denomination>(denomination), static_cast<Suit>(suit)));
        }
    }
    game->CheckWin();
    EXPECT_FALSE(game->Won);
    game->Foundations[3]->FaceUp.push_back(C(Denomination::King, Suit::Clubs));
    for (int suit = 0; suit < 3; ++suit) {
        game->Foundations[suit]->FaceUp.push_back(C(Denomination::King, static_cast<Suit>(suit)));
    }
    game->CheckWin();
    // A repeated check must change nothing: a second bonus would give 14000 and add further
    // entries to the journal.
    game->CheckWin();
    EXPECT_TRUE(game->Won);
    EXPECT_EQ(game->Score(), 7000);
    EXPECT_EQ(journal.Entries, (std::vector<std::string>{"Manager.OnGameWon", "OnGameWon record"}));
}

// Without a manager the event still comes, carrying no record. With one, the manager is called
// first and its record is passed on.
TEST(SolitaireTest, LostGameAsksTheManagerAndRaisesItsRecord) {
    const auto game = NewGame();
    Journal journal;
    journal.Attach(*game);
    game->TriggerGameLost();
    EXPECT_EQ(journal.Entries, (std::vector<std::string>{"OnGameLost none"}));
    game->ReplacePersistenceManager(std::make_shared<RecordingManager>(journal));
    // Drops the earlier event and the saves made by installing the manager.
    journal.Entries.clear();
    game->TriggerGameLost();
    EXPECT_EQ(journal.Entries, (std::vector<std::string>{"Manager.OnGameLost", "OnGameLost record"}));
}

// Installing writes two saves, the notification raises four events with the current values, and
// switching watch-only on raises one more. The reward given after that still raises its score
// event, but no save follows it.
TEST(SolitaireTest, InstallingAManagerSavesAtOnceAndNotifyAnnouncesTheCounters) {
    const auto game = NewGame();
    Journal journal;
    journal.Attach(*game);
    game->ReplacePersistenceManager(std::make_shared<RecordingManager>(journal));
    game->NotifyAboutScoreAndTime();
    game->SetWatchOnly(true);
    game->TriggerScoreReward(5);
    EXPECT_EQ(journal.Entries,
              (std::vector<std::string>{"Manager.SaveGameState", "Manager.SaveStacksState", "OnGameScoreChanged 0",
                                        "OnGameTimeChanged 0", "OnMoveCountChanged 0", "OnWatchOnlyChanged 0",
                                        "OnWatchOnlyChanged 1", "OnGameScoreChanged 5"}));
}

TEST(SolitaireTest, DroppedSubscriptionIsNotCalledAgain) {
    const auto game = NewGame();
    int calls = 0;
    {
        // Lives to the end of this block, so the first reward is counted and the second, given
        // after it is gone, is not.
        const auto subscription = game->OnGameScoreChanged.Add([&calls](int) { ++calls; });
        game->TriggerScoreReward(1);
    }
    game->TriggerScoreReward(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(game->OnGameScoreChanged.HandlerCount(), 1u); // the do-nothing handler stays
}

} // namespace
