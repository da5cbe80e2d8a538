#pragma once

#include <vector>

#include "BoardPosition.h"
#include "model/Card.h"

// The positions the board's tests resume into.
namespace TestPositions {

using Solitaire::Common::Card;
using Solitaire::Common::Denomination;
using Solitaire::Common::Suit;

constexpr Card Of(Suit suit, int denomination) { return {suit, static_cast<Denomination>(denomination)}; }
constexpr int Ace = 14;
constexpr int King = 13;

inline std::vector<Card> Run(Suit suit, int from, int to) {
    std::vector<Card> cards;
    for (int d = from; d <= to; ++d)
        cards.push_back(Of(suit, d));
    return cards;
}

// Hearts up to the Six on the first foundation, nothing else playable: the hint takes the Six back onto the
// Seven of Clubs and the Five of Spades after it, two places further down.
inline BoardPosition TakeBack() {
    BoardPosition position;
    position.foundations[0] = Run(Suit::Hearts, 2, 6);
    position.foundations[0].insert(position.foundations[0].begin(), Of(Suit::Hearts, Ace));
    position.tableauUp = {{{Of(Suit::Clubs, 7)},
                           {Of(Suit::Spades, 5)},
                           {Of(Suit::Spades, King)},
                           {Of(Suit::Clubs, King)},
                           {Of(Suit::Diamonds, King)},
                           {Of(Suit::Hearts, King)},
                           {Of(Suit::Diamonds, 9)}}};
    return position;
}

// The Six of Spades lies on the Seven of Hearts in one run: the hint moves the Six onto the Seven of Diamonds
// and the Seven onto its foundation.
inline BoardPosition OneRun() {
    BoardPosition position = TakeBack();
    position.tableauUp[0] = {Of(Suit::Hearts, 7), Of(Suit::Spades, 6)};
    position.tableauUp[1] = {Of(Suit::Diamonds, 7)};
    return position;
}

// Nothing on the table moves; the stock holds what none of its piles takes.
inline BoardPosition Stuck(bool withStock) {
    BoardPosition position;
    position.tableauUp = {{{Of(Suit::Spades, King)},
                           {Of(Suit::Clubs, King)},
                           {Of(Suit::Diamonds, King)},
                           {Of(Suit::Hearts, King)},
                           {Of(Suit::Diamonds, 9)},
                           {Of(Suit::Hearts, 9)},
                           {Of(Suit::Clubs, 5)}}};
    if (withStock)
        position.stock = {Of(Suit::Diamonds, 8)};
    return position;
}

// Only a deal helps: every other card lies in the stock, the Aces among them.
inline BoardPosition DealHelps() {
    BoardPosition position = Stuck(false);
    position.restInStock = true;
    return position;
}

// Only a recycle helps: the stock is empty and an Ace lies under the waste's top card.
inline BoardPosition RecycleHelps() {
    BoardPosition position = Stuck(false);
    position.waste = {Of(Suit::Spades, Ace), Of(Suit::Diamonds, 8)};
    return position;
}

// Every suit on its foundation up to the Eight, the Nines to the Kings in four open runs: twenty moves to the win.
inline BoardPosition AlmostWon() {
    BoardPosition position;
    const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Diamonds, Suit::Clubs};
    for (size_t i = 0; i < 4; ++i) {
        position.foundations[i].push_back({suits[i], Denomination::Ace});
        for (int d = 2; d <= 8; ++d)
            position.foundations[i].push_back({suits[i], static_cast<Denomination>(d)});
    }
    // Colours alternate down each run.
    const Suit runs[4][2] = {{Suit::Spades, Suit::Hearts},
                             {Suit::Hearts, Suit::Spades},
                             {Suit::Diamonds, Suit::Clubs},
                             {Suit::Clubs, Suit::Diamonds}};
    for (size_t i = 0; i < 4; ++i)
        for (int d = 13; d >= 9; --d)
            position.tableauUp[i].push_back({runs[i][(13 - d) % 2], static_cast<Denomination>(d)});
    return position;
}

// The same with the Nines of Diamonds and Clubs in the stock: the plan deals them when their turn comes.
inline BoardPosition AlmostWonWithStock() {
    BoardPosition position = AlmostWon();
    position.tableauUp[2].pop_back();
    position.tableauUp[3].pop_back();
    position.stock = {{Suit::Diamonds, Denomination::Nine}, {Suit::Clubs, Denomination::Nine}};
    return position;
}

} // namespace TestPositions
