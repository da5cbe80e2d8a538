/*
 * Pins down how a card turns into its id text and back, its display text and hash, and the
 * pairwise relations that decide which card may lie on which. The Ace is stored as 14 but ranks
 * below the Two in the relations, so many cases pair it with a Two or a King, where plain counting
 * gives the wrong answer.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/Card.h"
#include "model/CardExtensions.h"
#include "model/ModelException.h"

namespace {

using Solitaire::Common::Card;
using Solitaire::Common::CardExtensions;
using Solitaire::Common::Denomination;
using Solitaire::Common::ModelException;
using Solitaire::Common::Suit;

// Takes the denomination first, as a card is spoken, and swaps the two because Card is built suit
// first.
Card C(Denomination denomination, Suit suit) { return Card{suit, denomination}; }

TEST(CardTest, IdsReadBackAsTheSameCard) {
    // The number before the colon is the denomination, with the Ace as 14; the one after it is the
    // suit: Spades 0, Hearts 1, Diamonds 2, Clubs 3.
    const struct {
        Card Value;
        std::string Id;
    } cases[] = {
        {C(Denomination::Ace, Suit::Spades), "14:0"},
        {C(Denomination::Ten, Suit::Hearts), "10:1"},
        {C(Denomination::Seven, Suit::Clubs), "7:3"},
        {C(Denomination::Two, Suit::Diamonds), "2:2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Value.Id(), c.Id);
        EXPECT_EQ(Card::FromId(c.Id), c.Value) << c.Id;
    }
}

TEST(CardTest, FromIdTakesAnyWholeNumbersWithoutRangeCheck) {
    // The numbers go into the enumerations as they are, so a caller that needs a real card has to
    // check the range itself.
    EXPECT_EQ(static_cast<int>(Card::FromId("99:7").Denomination), 99);
    EXPECT_EQ(static_cast<int>(Card::FromId("99:7").Suit), 7);
}

TEST(CardTest, FromIdRefusesTextsThatAreNotTwoWholeNumbers) {
    // A text that starts well is refused too: "14:0:1" must not be read as 14:0 with the rest
    // dropped.
    for (const char* id : {"", "14", "a:1", "14:", ":0", "14:x", "1.5:0", "14:0:1"}) {
        EXPECT_THROW(Card::FromId(id), ModelException) << id;
    }
}

TEST(CardTest, TextUsesTheEnumerationNames) {
    EXPECT_EQ(C(Denomination::Ace, Suit::Spades).ToString(), "(Ace of Spades)");
    EXPECT_EQ(C(Denomination::Ten, Suit::Diamonds).ToString(), "(Ten of Diamonds)");
}

TEST(CardTest, HashIsDenominationTimesElevenPlusSuitTimesThirteen) {
    // 14 * 11 + 0 * 13 = 154: the hash uses the stored 14, not the low rank of the Ace.
    EXPECT_EQ(C(Denomination::Ace, Suit::Spades).GetHashCode(), 154);
    EXPECT_EQ(C(Denomination::Two, Suit::Clubs).GetHashCode(), 22 + 39);
}

TEST(CardTest, NextForFoundationPutsTheAceBelowTheTwoAndNothingAboveTheKing) {
    EXPECT_EQ(C(Denomination::Ace, Suit::Hearts).NextForFoundation(), C(Denomination::Two, Suit::Hearts));
    EXPECT_EQ(C(Denomination::Nine, Suit::Clubs).NextForFoundation(), C(Denomination::Ten, Suit::Clubs));
    // Counting up from 13 would reach 14, the Ace, so the King needs a case of its own.
    EXPECT_EQ(C(Denomination::King, Suit::Hearts).NextForFoundation(), std::nullopt);
}

TEST(CardExtensionsTest, RelationsCountTheAceBelowTheTwo) {
    const Card aceSpades = C(Denomination::Ace, Suit::Spades);
    const Card twoHearts = C(Denomination::Two, Suit::Hearts);
    const Card threeSpades = C(Denomination::Three, Suit::Spades);
    const Card threeHearts = C(Denomination::Three, Suit::Hearts);
    const Card queenHearts = C(Denomination::Queen, Suit::Hearts);
    const Card kingClubs = C(Denomination::King, Suit::Clubs);
    const Card kingHearts = C(Denomination::King, Suit::Hearts);
    // Suit 7 is outside the enumeration and has no colour, so colour relations are false for it,
    // even against itself.
    const Card colourless = Card{static_cast<Suit>(7), Denomination::Two};

    // True when the second card ranks one higher and has the other colour, that is, when the first
    // may be laid on the second.
    EXPECT_FALSE(CardExtensions::NextMergedWith(twoHearts, aceSpades));
    EXPECT_TRUE(CardExtensions::NextMergedWith(aceSpades, twoHearts));
    EXPECT_TRUE(CardExtensions::NextMergedWith(queenHearts, kingClubs));
    EXPECT_FALSE(CardExtensions::NextMergedWith(queenHearts, kingHearts));
    for (const Card& any : {aceSpades, twoHearts, kingClubs, queenHearts}) {
        EXPECT_FALSE(CardExtensions::NextMergedWith(kingHearts, any));
    }
    EXPECT_FALSE(CardExtensions::NextMergedWith(std::nullopt, kingClubs));
    EXPECT_FALSE(CardExtensions::NextMergedWith(queenHearts, std::nullopt));

    // Mind the argument order: here the first card is the higher one, while in NextMergedWith it
    // is the second.
    EXPECT_TRUE(CardExtensions::NextByDenominationTo(twoHearts, aceSpades));
    EXPECT_FALSE(CardExtensions::NextByDenominationTo(aceSpades, kingClubs));
    EXPECT_TRUE(CardExtensions::PreviousByDenominationTo(aceSpades, twoHearts));
    EXPECT_FALSE(CardExtensions::PreviousByDenominationTo(kingClubs, aceSpades));
    EXPECT_TRUE(CardExtensions::PreviousMergedWith(twoHearts, aceSpades));
    EXPECT_FALSE(CardExtensions::PreviousMergedWith(threeSpades, threeHearts));

    EXPECT_FALSE(CardExtensions::SameColorAs(colourless, twoHearts));
    EXPECT_FALSE(CardExtensions::SameColorAs(colourless, colourless));
    EXPECT_FALSE(CardExtensions::NextMergedWith(colourless, threeSpades));
    EXPECT_TRUE(CardExtensions::SameSuitAs(twoHearts, threeHearts));
    EXPECT_TRUE(CardExtensions::SameDenominationAs(threeSpades, threeHearts));
}

TEST(CardExtensionsTest, FillingRunsNeedTheRightDirectionAndColourParity) {
    // Colours alternate in a run, so its ends differ in colour when they are an odd number of
    // ranks apart and match when the number is even. Nine of Clubs down to Six of Hearts is 3
    // apart with different colours, so it can be filled; Ace of Spades up to Three of Hearts is 2
    // apart with different colours, so it cannot.
    const struct {
        Card From;
        Card To;
        bool Up;
        bool Down;
    } cases[] = {
        {C(Denomination::Ace, Suit::Spades), C(Denomination::Two, Suit::Hearts), true,
         false}, // 1 apart, colours differ
        {C(Denomination::Ace, Suit::Spades), C(Denomination::Two, Suit::Clubs), false, false},  // 1 apart, same colour
        {C(Denomination::Ace, Suit::Spades), C(Denomination::Three, Suit::Clubs), true, false}, // 2 apart, same colour
        {C(Denomination::Ace, Suit::Spades), C(Denomination::Three, Suit::Hearts), false, false},
        {C(Denomination::King, Suit::Hearts), C(Denomination::Ace, Suit::Clubs), false, false}, // 12 apart, differ
        {C(Denomination::King, Suit::Hearts), C(Denomination::Ace, Suit::Diamonds), false, true},
        {C(Denomination::Five, Suit::Hearts), C(Denomination::Five, Suit::Hearts), false, false},
        {C(Denomination::Nine, Suit::Clubs), C(Denomination::Six, Suit::Hearts), false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CardExtensions::CanBeFilledUpTo(c.From, c.To), c.Up) << c.From.Id() << " " << c.To.Id();
        EXPECT_EQ(CardExtensions::CanBeFilledDownTo(c.From, c.To), c.Down) << c.From.Id() << " " << c.To.Id();
    }
}

} // namespace
