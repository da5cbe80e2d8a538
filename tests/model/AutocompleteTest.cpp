#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ActionDescription.h"
#include "ModelTestSupport.h"
#include "engine/Log.h"
#include "gamedata/Preferences.h"
#include "model/Action.h"

namespace {

using namespace ModelTest;
using Solitaire::Games::Solitaire::ActionList;
using Solitaire::Persistence::Preferences;

// Foundation i holds suit i from the Ace up to the given denomination (0 leaves it empty).
void FillFoundations(Game& game, const std::vector<int>& upTo) {
    for (size_t i = 0; i < upTo.size(); ++i)
        for (int d = 1; d <= upTo[i]; ++d)
            game.Foundations[i]->FaceUp.push_back(
                C(d == 1 ? Denomination::Ace : static_cast<Denomination>(d), static_cast<Suit>(i)));
}

int CardsOnFoundations(const Game& game) {
    int count = 0;
    for (const auto& foundation : game.Foundations)
        count += static_cast<int>(foundation->Size());
    return count;
}

template <typename GameType = Game>
std::unique_ptr<GameType> EmptyGame() {
    auto game = std::make_unique<GameType>(Deck(FullDeckInOrder(), false, 1), nullptr, false);
    ClearPiles(*game);
    return game;
}

// The plan the game announces on its next check.
std::optional<ActionList> AnnouncedPlan(Game& game) {
    std::optional<ActionList> announced;
    const auto subscription = game.OnAutocompleteAvailable.Add([&announced](const auto& plan) { announced = plan; });
    game.CheckAutocomplete();
    return announced;
}

void PlayBack(Game& game, const ActionList& plan) {
    game.SetWatchOnly(true);
    for (const auto& action : plan)
        action->Do();
}

TEST(AutocompleteTest, NoPlanWhileATableauCardLiesFaceDown) {
    auto game = EmptyGame();
    FillFoundations(*game, {12, 12, 12, 12});
    for (int i = 0; i < 4; ++i)
        game->Tableau[i]->FaceUp.push_back(C(Denomination::King, static_cast<Suit>(i)));
    game->Tableau[0]->FaceDown.push_back(game->Tableau[0]->FaceUp.back());
    game->Tableau[0]->FaceUp.clear();

    const Engine::LogCapture log;
    EXPECT_EQ(AnnouncedPlan(*game), std::nullopt);
    EXPECT_FALSE(log.Contains("GET AUTOCOMPLETE ACTIONS BEGIN"));
}

// Each suit on a tableau pile of its own, Ace on top: the planner starts the missing suits in the order Clubs,
// Diamonds, Hearts, Spades on the free foundations, then takes the suits in turn.
TEST(AutocompleteTest, PlaysTheTableauHomeTakingTheSuitsInTurn) {
    auto game = EmptyGame();
    for (int suit = 0; suit < 4; ++suit) {
        for (int d = 13; d >= 2; --d)
            game->Tableau[suit]->FaceUp.push_back(C(static_cast<Denomination>(d), static_cast<Suit>(suit)));
        game->Tableau[suit]->FaceUp.push_back(C(Denomination::Ace, static_cast<Suit>(suit)));
    }

    const Engine::LogCapture log;
    const std::optional<ActionList> plan = AnnouncedPlan(*game);
    ASSERT_TRUE(plan);
    EXPECT_EQ(log.Count("GET AUTOCOMPLETE ACTIONS BEGIN"), 1u);
    EXPECT_EQ(log.Count("GET AUTOCOMPLETE ACTIONS END"), 1u);
    ASSERT_EQ(plan->size(), 52u);
    const std::vector<std::string> steps = Describe(*plan);
    EXPECT_EQ(
        std::vector<std::string>(steps.begin(), steps.begin() + 6),
        (std::vector<std::string>{"Move 14:3 Foundation #0", "Move 14:2 Foundation #1", "Move 14:1 Foundation #2",
                                  "Move 14:0 Foundation #3", "Move 2:3 Foundation #0", "Move 2:2 Foundation #1"}));
    EXPECT_EQ(steps.back(), "Move 13:0 Foundation #3");
    EXPECT_EQ(plan->front()->ScoreReward, 10);

    // The plan is bound to the live game: played back there, it finishes the game.
    EXPECT_EQ(CardsOnFoundations(*game), 0);
    PlayBack(*game, *plan);
    EXPECT_EQ(CardsOnFoundations(*game), 52);
}

TEST(AutocompleteTest, StartedSuitsKeepTheirFoundationAndMissingSuitsTakeTheFreeOnesInOrder) {
    auto game = EmptyGame();
    game->Foundations[0]->FaceUp.push_back(C(Denomination::Ace, Suit::Hearts));
    int pile = 0;
    for (const Suit suit : {Suit::Spades, Suit::Hearts, Suit::Diamonds, Suit::Clubs}) {
        for (int d = 13; d >= 2; --d)
            game->Tableau[pile]->FaceUp.push_back(C(static_cast<Denomination>(d), suit));
        if (suit != Suit::Hearts)
            game->Tableau[pile]->FaceUp.push_back(C(Denomination::Ace, suit));
        ++pile;
    }

    const std::optional<ActionList> plan = AnnouncedPlan(*game);
    ASSERT_TRUE(plan);
    const std::vector<std::string> steps = Describe(*plan);
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 4),
              (std::vector<std::string>{"Move 14:3 Foundation #1", "Move 14:2 Foundation #2", "Move 14:0 Foundation #3",
                                        "Move 2:1 Foundation #0"}));
}

// The needed Queens lie in the stock and deep in the waste: the planner deals, recycles, and deals again.
TEST(AutocompleteTest, ReachesBuriedCardsByDealingAndRecycling) {
    auto game = EmptyGame();
    FillFoundations(*game, {11, 11, 11, 11});
    game->Waste->FaceUp = {C(Denomination::King, Suit::Diamonds), C(Denomination::Queen, Suit::Diamonds),
                           C(Denomination::King, Suit::Spades),   C(Denomination::Queen, Suit::Clubs),
                           C(Denomination::King, Suit::Hearts),   C(Denomination::King, Suit::Clubs)};
    game->Waste->FaceDown = {C(Denomination::Queen, Suit::Hearts), C(Denomination::Queen, Suit::Spades)};

    const std::optional<ActionList> plan = AnnouncedPlan(*game);
    ASSERT_TRUE(plan);
    EXPECT_EQ(Describe(*plan),
              (std::vector<std::string>{
                  "Flip Waste", "Move 12:0 Foundation #0", "Flip Waste", "Move 12:1 Foundation #1", "Rotate",
                  "Flip Waste", "Flip Waste", "Move 12:2 Foundation #2", "Flip Waste", "Flip Waste",
                  "Move 12:3 Foundation #3", "Move 13:0 Foundation #0", "Flip Waste", "Move 13:1 Foundation #1",
                  "Move 13:2 Foundation #2", "Flip Waste", "Move 13:3 Foundation #3"}));
    EXPECT_EQ(plan->at(4)->ScoreReward, -100);

    PlayBack(*game, *plan);
    EXPECT_EQ(CardsOnFoundations(*game), 52);
}

TEST(AutocompleteTest, PlannedRecyclesHappenEvenWhenThePlayerCouldNotRecycle) {
    auto game = EmptyGame();
    game->scoreType = ScoreType::Vegas;
    game->entity->ScoreType = "Vegas"; // the planning copy reads the scheme from the snapshot record
    ASSERT_FALSE(game->CanRotateStack());
    FillFoundations(*game, {12, 12, 12, 12});
    game->Waste->FaceUp = {C(Denomination::King, Suit::Spades), C(Denomination::King, Suit::Clubs),
                           C(Denomination::King, Suit::Diamonds), C(Denomination::King, Suit::Hearts)};

    const std::optional<ActionList> plan = AnnouncedPlan(*game);
    ASSERT_TRUE(plan);
    ASSERT_EQ(Describe(*plan)[0], "Rotate");
    EXPECT_EQ(plan->at(0)->ScoreReward, 0);
    PlayBack(*game, *plan);
    EXPECT_EQ(CardsOnFoundations(*game), 52);
}

// Draw three: a needed card second or third from the waste top is freed by playing the cards above it.
TEST(AutocompleteTest, FreesAWasteCardByPlayingTheCardsAboveIt) {
    auto game = EmptyGame<DealThreeSolitaire>();
    FillFoundations(*game, {11, 12, 12, 12});
    game->Waste->FaceUp = {C(Denomination::Queen, Suit::Spades), C(Denomination::King, Suit::Hearts),
                           C(Denomination::King, Suit::Diamonds)};
    game->Waste->FaceDown = {C(Denomination::King, Suit::Spades), C(Denomination::King, Suit::Clubs)};

    const std::optional<ActionList> plan = AnnouncedPlan(*game);
    ASSERT_TRUE(plan);
    EXPECT_EQ(Describe(*plan),
              (std::vector<std::string>{"Move 13:2 Foundation #2", "Move 13:1 Foundation #1", "Move 12:0 Foundation #0",
                                        "Flip Waste", "Move 13:0 Foundation #0", "Move 13:3 Foundation #3"}));
    EXPECT_EQ(plan->at(0)->ScoreReward, 10);
    PlayBack(*game, *plan);
    EXPECT_EQ(CardsOnFoundations(*game), 52);
}

TEST(AutocompleteTest, NoPlanWhenANeededCardCannotBeReached) {
    auto game = EmptyGame();
    FillFoundations(*game, {12, 12, 12, 11});
    // The Queen of Clubs lies under the King of Clubs, and neither can move.
    game->Tableau[0]->FaceUp = {C(Denomination::Queen, Suit::Clubs), C(Denomination::King, Suit::Clubs)};
    game->Tableau[1]->FaceUp = {C(Denomination::King, Suit::Spades)};
    game->Tableau[2]->FaceUp = {C(Denomination::King, Suit::Hearts)};
    game->Tableau[3]->FaceUp = {C(Denomination::King, Suit::Diamonds)};

    const std::optional<ActionList> plan = AnnouncedPlan(*game);
    EXPECT_EQ(plan, std::nullopt);
}

// What a plan's commands store: kind, card, piles, flip count and reward, in plan order.
std::vector<std::string> Records(const std::optional<ActionList>& plan) {
    std::vector<std::string> records;
    if (!plan)
        return records;
    for (const auto& action : *plan) {
        const auto& record = *action->Entity();
        records.push_back(record.Kind + " " + record.Card.value_or("-") + " " + record.SourceStack + " > " +
                          record.DestinationStack.value_or("-") + " " + std::to_string(record.FlipCount) + " " +
                          std::to_string(record.ScoreReward));
    }
    return records;
}

// The records of the plan made the long way, on a full copy of the game with its whole history.
std::optional<std::vector<std::string>> PlanOnFullClone(Game& game) {
    const std::unique_ptr<Game> copy = game.Clone();
    const std::optional<ActionList> plan = copy->GetAutocompleteActions();
    if (!plan)
        return std::nullopt;
    return Records(plan);
}

// One hinted card move, else a deal or a recycle; false when the game is stuck.
bool PlayHintedOperation(Game& game) {
    const ActionList hint = game.Hint();
    if (!hint.empty()) {
        const auto& record = *hint.front()->Entity();
        if (record.Kind == "Move") {
            game.MoveCardOntoStack(game.GetCardById(*record.Card), game.GetStackById(*record.DestinationStack));
            return true;
        }
    }
    if (!game.Waste->FaceDown.empty()) {
        game.DealCardsFromWasteStack();
        return true;
    }
    return !game.Waste->FaceUp.empty() && game.RotateWasteStack();
}

// Winnable deals played by the hint engine towards the end, after a long run of deals and recycles (where the
// scheme allows them) and with an undo now and then: every announced plan equals the one made on a full copy with the
// whole history.
TEST(AutocompleteTest, AnnouncedPlanEqualsThePlanOnAFullCopyOverPlayedGames) {
    const struct {
        const char* Name;
        bool DrawThree;
        bool Vegas;
        bool LastThree;
    } cases[] = {
        {"draw one", false, false, false},       {"draw one, Vegas", false, true, false},
        {"draw three", true, false, false},      {"draw three, Vegas", true, true, false},
        {"last three cards", true, false, true},
    };
    size_t compared = 0;
    size_t planned = 0;
    for (const auto& c : cases) {
        Preferences::Instance().SetVegasScoring(c.Vegas);
        Preferences::Instance().SetDealThreeCards(c.DrawThree && !c.LastThree);
        Preferences::Instance().SetLastThreeCards(c.LastThree);
        for (int32_t seed = 1; seed <= 6; ++seed) {
            Journal journal;
            std::unique_ptr<Game> game;
            if (c.DrawThree)
                game = std::make_unique<DealThreeSolitaire>(DealThreeSolitaire::GenerateSolvableDeck(seed), nullptr,
                                                            false);
            else
                game = std::make_unique<Game>(Game::GenerateSolvableDeck(seed), nullptr, false);
            game->DealCards();
            game->ReplacePersistenceManager(std::make_shared<RecordingManager>(journal));
            // Whole passes through the stock, where recycling is free to repeat.
            for (int i = 0; i < 100 && !c.Vegas; ++i) {
                if (!game->Waste->FaceDown.empty())
                    game->DealCardsFromWasteStack();
                else
                    game->RotateWasteStack();
            }
            const auto subscription = game->OnAutocompleteAvailable.Add([&](const std::optional<ActionList>& plan) {
                const bool faceDownLeft = std::any_of(game->Tableau.begin(), game->Tableau.end(),
                                                      [](const auto& pile) { return !pile->FaceDown.empty(); });
                if (faceDownLeft)
                    return;
                const std::optional<std::vector<std::string>> expected = PlanOnFullClone(*game);
                ASSERT_EQ(plan.has_value(), expected.has_value()) << c.Name << " seed " << seed;
                ASSERT_EQ(Records(plan), expected.value_or(std::vector<std::string>{})) << c.Name << " seed " << seed;
                ++compared;
                planned += plan.has_value() ? 1 : 0;
            });
            for (int operation = 0; operation < 400 && !game->Won && PlayHintedOperation(*game); ++operation)
                if (operation % 9 == 8)
                    game->Undo();
            // Planning leaves the record's history as the game keeps it.
            EXPECT_EQ(game->entity->Batches.size(), game->History.size()) << c.Name << " seed " << seed;
        }
    }
    // The deals must reach the end often enough for the comparison to mean something.
    EXPECT_GT(compared, 200u);
    EXPECT_GT(planned, 50u);
}

} // namespace
