#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ActionDescription.h"
#include "ModelTestSupport.h"

namespace {

using namespace ModelTest;

constexpr Denomination Ace = Denomination::Ace;
constexpr Denomination Two = Denomination::Two;
constexpr Denomination Three = Denomination::Three;
constexpr Denomination Four = Denomination::Four;
constexpr Denomination Five = Denomination::Five;
constexpr Denomination Six = Denomination::Six;
constexpr Denomination Seven = Denomination::Seven;
constexpr Denomination Eight = Denomination::Eight;
constexpr Denomination Nine = Denomination::Nine;
constexpr Denomination Queen = Denomination::Queen;
constexpr Denomination King = Denomination::King;
constexpr Suit Spades = Suit::Spades;
constexpr Suit Hearts = Suit::Hearts;
constexpr Suit Diamonds = Suit::Diamonds;
constexpr Suit Clubs = Suit::Clubs;

template <typename GameType = Game>
std::unique_ptr<GameType> EmptyGame() {
    auto game = std::make_unique<GameType>(Deck(FullDeckInOrder(), false, 1), nullptr, false);
    ClearPiles(*game);
    return game;
}

// Foundation i holds suit i from the Ace up to the given denomination (0 leaves it empty).
void FillFoundations(Game& game, const std::vector<int>& upTo) {
    for (size_t i = 0; i < upTo.size(); ++i)
        for (int d = 1; d <= upTo[i]; ++d)
            game.Foundations[i]->FaceUp.push_back(C(d == 1 ? Ace : static_cast<Denomination>(d), static_cast<Suit>(i)));
}

void Lay(Game& game, int pile, std::vector<Card> faceDown, std::vector<Card> faceUp) {
    game.Tableau[pile]->FaceDown = std::move(faceDown);
    game.Tableau[pile]->FaceUp = std::move(faceUp);
}

std::vector<std::string> HintOf(Game& game) { return Describe(game.Hint()); }

TEST(HintTest, AnAceOnTheTableauComesFirst) {
    auto game = EmptyGame();
    Lay(*game, 0, {C(Nine, Clubs)}, {C(Five, Hearts)});
    Lay(*game, 1, {}, {C(Six, Spades)}); // the Five could uncover a card by moving here
    Lay(*game, 2, {C(Eight, Clubs)}, {C(Ace, Diamonds)});
    EXPECT_EQ(HintOf(*game), (std::vector<std::string>{"Move 14:2 Foundation #0"}));
}

// With every foundation at the Three a Four goes home before any other move; with one foundation empty only Aces
// and Twos do, and the run that uncovers a card is hinted instead.
TEST(HintTest, FoundationsAreFilledEvenly) {
    for (const bool clubsStarted : {true, false}) {
        auto game = EmptyGame();
        FillFoundations(*game, {3, 3, 3, clubsStarted ? 3 : 0});
        Lay(*game, 0, {C(Nine, Clubs)}, {C(Five, Hearts)});
        Lay(*game, 1, {}, {C(Six, Clubs)});
        Lay(*game, 2, {}, {C(Four, Spades)});
        EXPECT_EQ(HintOf(*game),
                  (std::vector<std::string>{clubsStarted ? "Move 4:0 Foundation #0" : "Move 5:1 Tableau #1"}))
            << clubsStarted;
    }
}

TEST(HintTest, EmptiesAPileForAKingLyingOnFaceDownCards) {
    auto game = EmptyGame();
    Lay(*game, 0, {}, {C(Queen, Hearts)});
    Lay(*game, 1, {C(Two, Clubs)}, {C(King, Spades)});
    Lay(*game, 2, {C(Three, Clubs), C(Two, Diamonds)}, {C(King, Diamonds)});
    Lay(*game, 3, {C(Three, Diamonds)}, {C(Five, Clubs)});
    Lay(*game, 4, {C(Four, Diamonds)}, {C(Five, Spades)});
    Lay(*game, 5, {C(Four, Hearts)}, {C(Eight, Clubs)});
    Lay(*game, 6, {C(Six, Hearts)}, {C(Eight, Spades)});
    EXPECT_EQ(HintOf(*game), (std::vector<std::string>{"Move 12:1 Tableau #1", "Move 13:2 Tableau #0 1"}));
}

TEST(HintTest, TakesAFoundationCardBackToUncoverACard) {
    auto game = EmptyGame();
    FillFoundations(*game, {0, 6});
    Lay(*game, 0, {}, {C(Seven, Clubs)});
    Lay(*game, 1, {C(Nine, Diamonds)}, {C(Five, Spades), C(Four, Hearts)});
    EXPECT_EQ(HintOf(*game), (std::vector<std::string>{"Move 6:1 Tableau #0", "Move 5:0 Tableau #0 -1"}));
}

TEST(HintTest, MovesTheTopCardAwaySoTheCardBelowGoesHome) {
    auto game = EmptyGame();
    FillFoundations(*game, {0, 2});
    Lay(*game, 0, {C(Nine, Clubs)}, {C(Three, Hearts), C(Two, Spades)});
    Lay(*game, 1, {}, {C(Three, Diamonds)});
    EXPECT_EQ(HintOf(*game), (std::vector<std::string>{"Move 2:0 Tableau #1", "Move 3:1 Foundation #1 -1"}));
}

// No card finds a place, but the Four of Hearts would lie on the Five of Spades once the Six above it and the
// Five itself move back onto the tableau.
TEST(HintTest, MakesRoomByTakingCardsBackFromAFoundation) {
    auto game = EmptyGame();
    FillFoundations(*game, {6});
    Lay(*game, 0, {}, {C(Seven, Diamonds)});
    Lay(*game, 1, {}, {C(Six, Diamonds)});
    Lay(*game, 2, {C(Nine, Clubs)}, {C(Four, Hearts)});
    EXPECT_EQ(HintOf(*game),
              (std::vector<std::string>{"Move 6:0 Tableau #0", "Move 5:0 Tableau #1", "Move 4:1 Tableau #1 -1"}));
}

struct DealCase {
    bool DealThree;
    int Position; // of the one playable card in the stock order, from 1
    bool Deals;
};

class HintDealTest : public testing::TestWithParam<DealCase> {};

// Seven stock cards of which only one could be played: the draw-three game only looks at the cards a deal of
// three shows on top (the third, the sixth and the last), the draw-one game at all of them.
TEST_P(HintDealTest, DealsWhenADealShowsAPlayableCard) {
    const DealCase& test = GetParam();
    std::unique_ptr<Game> game;
    if (test.DealThree)
        game = EmptyGame<DealThreeSolitaire>();
    else
        game = EmptyGame();
    std::vector<Card> stockOrder{C(Five, Spades), C(Six, Spades),   C(Seven, Spades), C(Eight, Spades),
                                 C(Nine, Spades), C(Three, Spades), C(Four, Spades)};
    stockOrder[test.Position - 1] = C(Ace, Hearts);
    game->Waste->FaceDown.assign(stockOrder.rbegin(), stockOrder.rend());

    EXPECT_EQ(HintOf(*game), test.Deals ? std::vector<std::string>{"Flip Waste"} : std::vector<std::string>{});
    EXPECT_EQ(game->HintsCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Stock, HintDealTest,
                         testing::Values(DealCase{true, 1, false}, DealCase{true, 2, false}, DealCase{true, 3, true},
                                         DealCase{true, 4, false}, DealCase{true, 5, false}, DealCase{true, 6, true},
                                         DealCase{true, 7, true}, DealCase{false, 1, true}, DealCase{false, 5, true}));

TEST(HintTest, EveryCallCountsEvenWithNothingToHint) {
    auto game = EmptyGame();
    Lay(*game, 0, {C(Nine, Clubs)}, {C(Five, Hearts)});
    EXPECT_TRUE(game->Hint().empty());
    EXPECT_TRUE(game->Hint().empty());
    EXPECT_EQ(game->HintsCount, 2);
}

TEST(HintTest, HintingChangesNothing) {
    auto game = EmptyGame();
    FillFoundations(*game, {6});
    Lay(*game, 0, {}, {C(Seven, Diamonds)});
    Lay(*game, 1, {}, {C(Six, Diamonds)});
    Lay(*game, 2, {C(Nine, Clubs)}, {C(Four, Hearts)});
    const auto before = game->Clone();
    ASSERT_FALSE(game->Hint().empty());
    for (const auto& [name, stack] : game->IndexedStacks) {
        EXPECT_EQ(stack->FaceUp, before->GetStackById(name).FaceUp) << name;
        EXPECT_EQ(stack->FaceDown, before->GetStackById(name).FaceDown) << name;
    }
    EXPECT_TRUE(game->History.empty());
}

} // namespace
