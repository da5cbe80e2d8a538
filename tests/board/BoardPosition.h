#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "model/Card.h"
#include "model/DealThreeSolitaire.h"
#include "model/Deck.h"
#include "model/Solitaire.h"

// A position to resume a board into, pile by pile; each list is bottom to top. The cards it does not name lie face
// down under the named ones: spread over the tableau, or in the stock.
struct BoardPosition {
    using Card = Solitaire::Common::Card;

    std::array<std::vector<Card>, 7> tableauDown;
    std::array<std::vector<Card>, 7> tableauUp;
    std::array<std::vector<Card>, 4> foundations;
    std::vector<Card> stock;
    std::vector<Card> waste;
    bool restInStock = false;
    bool dealThree = false;

    // The running-game record of the position, as a save holds it.
    std::shared_ptr<Solitaire::Persistence::GameState::Game> Record() const {
        namespace Games = Solitaire::Games::Solitaire;
        const Solitaire::Common::Deck deck = Solitaire::Common::Deck::GetRandomDeck(0);
        std::unique_ptr<Games::Solitaire> game = dealThree
                                                     ? std::make_unique<Games::DealThreeSolitaire>(deck, nullptr, false)
                                                     : std::make_unique<Games::Solitaire>(deck, nullptr, false);
        std::vector<Card> rest;
        for (const Card& card : deck.Cards)
            if (!Named(card))
                rest.push_back(card);
        for (size_t i = 0; i < 7; ++i) {
            game->Tableau[i]->FaceDown = tableauDown[i];
            game->Tableau[i]->FaceUp = tableauUp[i];
        }
        for (size_t i = 0; i < 4; ++i)
            game->Foundations[i]->FaceUp = foundations[i];
        game->Waste->FaceDown = stock;
        game->Waste->FaceUp = waste;
        for (size_t i = 0; i < rest.size(); ++i) {
            auto& under = restInStock ? game->Waste->FaceDown : game->Tableau[i % 7]->FaceDown;
            under.insert(under.begin(), rest[i]);
        }
        for (const auto* piles : {&game->Tableau, &game->Foundations})
            for (const auto& pile : *piles)
                pile->Entity();
        game->Waste->Entity();
        return game->entity;
    }

private:
    bool Named(const Card& card) const {
        const auto in = [&card](const std::vector<Card>& cards) {
            return std::find(cards.begin(), cards.end(), card) != cards.end();
        };
        const auto inAny = [&in](const auto& lists) { return std::any_of(lists.begin(), lists.end(), in); };
        return inAny(tableauDown) || inAny(tableauUp) || inAny(foundations) || in(stock) || in(waste);
    }
};
