#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ActionDescription.h"
#include "ModelTestSupport.h"
#include "engine/Log.h"

namespace {

using namespace ModelTest;
using Solitaire::Games::Solitaire::ActionList;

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

} // namespace
