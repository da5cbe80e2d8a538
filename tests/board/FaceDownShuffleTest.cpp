/*
 * Checks the shuffle of face-down cards on the model alone, with no board or window.
 * FaceDownShuffle::Run changes the piles of the game it is given and reports, as pairs of a view's
 * index and a card, what the views must show from then on. The tests therefore list the cards with
 * ViewCards before the call, apply the reported pairs to that list afterwards, and compare it with
 * the changed piles.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "board/FaceDownShuffle.h"
#include "engine/Random.h"
#include "model/DealThreeSolitaire.h"
#include "model/Solitaire.h"

namespace {

using Solitaire::Common::Card;
using Solitaire::Common::Stack;
using Game = Solitaire::Games::Solitaire::Solitaire;
using DealThreeGame = Solitaire::Games::Solitaire::DealThreeSolitaire;

// The cards in the order the board makes their views: waste, foundations, tableau, each bottom to top.
std::vector<Card> ViewCards(const Game& game) {
    // An index in this list is what a reported View refers to, so the order of the piles here has
    // to match the board's. In a freshly dealt game, indexes 0 to 23 are the stock.
    std::vector<Card> cards;
    auto add = [&cards](const Stack& pile) {
        cards.insert(cards.end(), pile.FaceDown.begin(), pile.FaceDown.end());
        cards.insert(cards.end(), pile.FaceUp.begin(), pile.FaceUp.end());
    };
    add(*game.Waste);
    for (const auto& pile : game.Foundations)
        add(*pile);
    for (const auto& pile : game.Tableau)
        add(*pile);
    return cards;
}

// Sorting by slot makes two lists equal when they hold the same cards in different orders, which
// shows that no card was lost or doubled.
std::vector<Card> Sorted(std::vector<Card> cards) {
    std::sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) { return a.Slot() < b.Slot(); });
    return cards;
}

template <class GameType = Game>
std::unique_ptr<GameType> Dealt(int seed = 3) {
    auto game = std::make_unique<GameType>(Solitaire::Common::Deck::GetRandomDeck(seed), nullptr, false);
    game->DealCards();
    return game;
}

TEST(FaceDownShuffleTest, NothingToShuffleChangesNothing) {
    auto noStock = Dealt();
    noStock->Waste->FaceDown.clear();
    EXPECT_FALSE(FaceDownShuffle::Run(*noStock, ViewCards(*noStock), 0.5f));

    auto openTableau = Dealt();
    for (auto& pile : openTableau->Tableau) {
        // The face-down cards go in beneath the face-up ones in their own order, so the pile still
        // runs from bottom to top but hides nothing.
        pile->FaceUp.insert(pile->FaceUp.begin(), pile->FaceDown.begin(), pile->FaceDown.end());
        pile->FaceDown.clear();
    }
    const std::vector<Card> before = ViewCards(*openTableau);
    EXPECT_FALSE(FaceDownShuffle::Run(*openTableau, before, 0.5f)) << "even with cards in the stock";
    EXPECT_EQ(ViewCards(*openTableau), before);
}

TEST(FaceDownShuffleTest, FaceDownCardsAreDealtAnewAmongTheirPlacesAndTheViewsFollow) {
    auto game = Dealt();
    std::vector<Card> views = ViewCards(*game);
    std::vector<size_t> faceDownCounts;
    std::vector<std::vector<Card>> faceUp;
    for (const auto& pile : game->Tableau) {
        faceDownCounts.push_back(pile->FaceDown.size());
        faceUp.push_back(pile->FaceUp);
    }
    // Each view's place, found before the shuffle: which face-down list and where.
    std::vector<std::pair<const Stack*, size_t>> places;
    // A face-up card is in no FaceDown list and gets a null pile, by which the last loop skips its
    // view.
    const auto placeOf = [&game](const Card& card) -> std::pair<const Stack*, size_t> {
        std::vector<const Stack*> piles;
        for (const auto& pile : game->Tableau)
            piles.push_back(pile.get());
        piles.push_back(game->Waste.get());
        for (const Stack* pile : piles)
            for (size_t i = 0; i < pile->FaceDown.size(); ++i)
                if (pile->FaceDown[i] == card)
                    return {pile, i};
        return {nullptr, 0};
    };
    const std::vector<Card> allBefore = Sorted(views);
    for (const Card& card : views)
        places.push_back(placeOf(card));

    Engine::Random::InitState(11);
    const auto shuffle = FaceDownShuffle::Run(*game, views, 1);
    ASSERT_TRUE(shuffle);
    // Piles 0 to 6 hide 0 to 6 cards, 21 together, and the stock holds 52 - 28 = 24, so 45 cards
    // take part.
    EXPECT_EQ(shuffle->count, 21u + 24u);
    for (const FaceDownShuffle::Shown& shown : shuffle->shown)
        views[shown.View] = shown.Card;
    EXPECT_EQ(Sorted(ViewCards(*game)), allBefore) << "every card once";
    for (size_t i = 0; i < game->Tableau.size(); ++i) {
        EXPECT_EQ(game->Tableau[i]->FaceDown.size(), faceDownCounts[i]);
        EXPECT_EQ(game->Tableau[i]->FaceUp, faceUp[i]);
    }
    size_t faceDownViews = 0;
    // The place was noted before the shuffle, but the pile is read now, so the view is compared
    // with the card that has newly come to its place.
    for (size_t i = 0; i < views.size(); ++i)
        if (const auto& [pile, position] = places[i]; pile) {
            ++faceDownViews;
            EXPECT_EQ(pile->FaceDown[position], views[i]) << "a view shows the card now in its place";
        }
    EXPECT_EQ(faceDownViews, shuffle->count);
    EXPECT_EQ(shuffle->shown.size(), shuffle->count);
    EXPECT_NE(game->Waste->FaceDown, (std::vector<Card>(allBefore.begin(), allBefore.begin() + 24)));
}

// The next deal turns the helpful card up on top of the waste: the top card of the draw-one stock, the third from
// the top of the draw-three stock.
TEST(FaceDownShuffleTest, DealtCardsGoBackAndWithNoHelpChanceLeftAPlayableCardWaitsWhereTheNextDealTurnsItUp) {
    Engine::Random::InitState(5);
    for (const bool drawThree : {false, true}) {
        // Both branches need one common type, so the draw-three pointer is converted to a pointer
        // to Game.
        std::unique_ptr<Game> game = drawThree ? std::unique_ptr<Game>(Dealt<DealThreeGame>()) : Dealt();
        // Puts cards face up on the waste; otherwise the check that they went back into the stock
        // would prove nothing.
        game->DealCardsFromWasteStack();
        std::vector<Card> views = ViewCards(*game);
        const auto shuffle = FaceDownShuffle::Run(*game, views, 0);
        ASSERT_TRUE(shuffle);
        EXPECT_TRUE(game->Waste->FaceUp.empty()) << "the dealt cards went back into the stock";
        EXPECT_EQ(game->Waste->FaceDown.size(), 24u);
        EXPECT_EQ(shuffle->dealCount, drawThree ? 3 : 1);
        const Stack& stock = *game->Waste;
        // FaceDown runs from bottom to top: with 24 cards and a deal size of 1 the index is 23,
        // the top card, and with a deal size of 3 it is 21, the third from the top.
        const Card placed = stock.FaceDown[stock.FaceDown.size() - static_cast<size_t>(stock.DealSize())];
        EXPECT_TRUE(std::any_of(game->Tableau.begin(), game->Tableau.end(),
                                [&](const auto& pile) { return game->CanMergeStacks(placed, pile.get()); }) ||
                    std::any_of(game->Foundations.begin(), game->Foundations.end(),
                                [&](const auto& pile) { return game->CanMergeStacks(placed, pile.get()); }))
            << "draw three: " << drawThree;
        for (const FaceDownShuffle::Shown& shown : shuffle->shown)
            views[shown.View] = shown.Card;
        // Only the set of cards is compared here; the test before this one checks that each view
        // matches its place.
        EXPECT_EQ(Sorted(views), Sorted(ViewCards(*game)));
    }
}

} // namespace
