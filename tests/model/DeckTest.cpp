/*
 * Checks how a deck is made from a seed, written as text, read back and searched by card id. The
 * text is the card ids joined by commas, then a semicolon, a flag word and the seed in brackets.
 * Reading is strict about the cards and lenient about the tail: a list that is not one full deck
 * throws, while a damaged tail falls back to false or 0. CardList builds the bare card part, so
 * the tests can attach tails and faulty entries to it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "ModelTestSupport.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "model/Deck.h"
#include "model/ModelException.h"

namespace {

using namespace ModelTest;
using Solitaire::Common::ModelException;

std::string CardList(const std::vector<Card>& cards) {
    std::string text;
    for (const Card& card : cards) {
        text += (text.empty() ? "" : ",") + card.Id();
    }
    return text;
}

// A set drops duplicates, so a size of 52 for both the list and the set proves that no card
// repeats. The negated seed must give another order because the solvable generators retry a failed
// seed with its negation.
TEST(DeckTest, RandomDeckHoldsEveryCardOnceAndDependsOnlyOnTheSeed) {
    const Deck first = Deck::GetRandomDeck(1234);
    std::set<std::string> distinct;
    for (const Card& card : first.Cards) {
        distinct.insert(card.Id());
    }
    EXPECT_EQ(first.Cards.size(), 52u);
    EXPECT_EQ(distinct.size(), 52u);
    EXPECT_FALSE(first.isWinnable);
    EXPECT_EQ(first.deckSeed, 1234);
    EXPECT_EQ(Deck::GetRandomDeck(1234).Cards, first.Cards);
    EXPECT_NE(Deck::GetRandomDeck(1235).Cards, first.Cards);
    EXPECT_NE(Deck::GetRandomDeck(-1234).Cards, first.Cards);
    EXPECT_NE(first.Cards, FullDeckInOrder());
}

TEST(DeckTest, SeedZeroStoresTheClockSeedItUsed) {
    // The stored seed is built from decimal fields, not from total milliseconds: 89 + 7 * 1000 + 3
    // * 100000 = 307089, while the clock moves by 187089 ms. The deck must keep that number
    // instead of the 0 passed in, or its order could not be produced again.
    Engine::Clock::Advance(std::chrono::milliseconds(3 * 60000 + 7 * 1000 + 89)); // 00:03:07.089
    const Deck deck = Deck::GetRandomDeck(0);
    EXPECT_EQ(deck.deckSeed, 89 + 7 * 1000 + 3 * 100000);
    EXPECT_EQ(Deck::GetRandomDeck(deck.deckSeed).Cards, deck.Cards);
}

TEST(DeckTest, TextFormReadsBackEqual) {
    // Seed 0 has to come back as 0 here, not as a clock value, and INT32_MIN is the lowest seed
    // the type can hold.
    for (const auto& [winnable, seed] :
         {std::pair{true, 123}, std::pair{false, -7}, std::pair{false, 0}, std::pair{true, INT32_MIN}}) {
        const Deck deck(Deck::GetRandomDeck(99).Cards, winnable, seed);
        const Deck read = Deck::DeserializeFromString(deck.SerializeToString());
        EXPECT_EQ(read.Cards, deck.Cards);
        EXPECT_EQ(read.isWinnable, winnable);
        EXPECT_EQ(read.deckSeed, seed);
    }
}

TEST(DeckTest, TextFormJoinsIdsThenFlagAndSeed) {
    const Deck deck({C(Denomination::Ace, Suit::Spades), C(Denomination::Ten, Suit::Hearts)}, true, 123);
    EXPECT_EQ(deck.SerializeToString(), "14:0,10:1;winnable[123]");
    EXPECT_EQ(Deck(deck.Cards, false, -5).SerializeToString(), "14:0,10:1;random[-5]");
}

TEST(DeckTest, LenientTailGivesFlagAndSeedAsFarAsItReads) {
    const std::string cards = CardList(FullDeckInOrder());
    // Flag and seed are read separately. With the closing bracket missing the flag still counts,
    // but the seed stays 0 and an error is logged; "abc" gives 0 without a log line. "Winnable"
    // with a capital is not the flag word, yet its 4 is still read.
    const struct {
        std::string Tail;
        bool Winnable;
        int Seed;
        size_t LogLines;
    } cases[] = {
        {";winnable[123]", true, 123, 0},
        {";random[-5]", false, -5, 0},
        {";winnable[123", true, 0, 1},
        {";winnable", false, 0, 1},
        {";winnable[abc]", true, 0, 0},
        {";Winnable[4]", false, 4, 0},
        {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        Engine::LogCapture log;
        const Deck deck = Deck::DeserializeFromString(cards + c.Tail);
        EXPECT_EQ(deck.Cards, FullDeckInOrder()) << c.Tail;
        EXPECT_EQ(deck.isWinnable, c.Winnable) << c.Tail;
        EXPECT_EQ(deck.deckSeed, c.Seed) << c.Tail;
        EXPECT_EQ(log.Count("Cannot parse a deck from a string. Error="), c.LogLines) << c.Tail;
    }
}

TEST(DeckTest, ReaderRefusesCardListsThatAreNotOneFullDeck) {
    const std::vector<Card> full = FullDeckInOrder();
    // This list still has 52 entries, but the first card appears twice and the last is gone, so
    // counting alone would not reveal it.
    std::vector<Card> duplicated = full;
    duplicated[51] = duplicated[0];
    const std::vector<Card> short_(full.begin(), full.end() - 1);
    std::vector<Card> long_ = full;
    long_.push_back(full[0]);
    const std::string valid = CardList(full);
    // With 51 cards here, each id put in front brings the count back to 52, so the refusal has to
    // come from that id itself.
    const std::string rest = CardList(std::vector<Card>(full.begin() + 1, full.end()));
    for (const std::string& text : {
             std::string(),
             std::string(";random[1]"),
             valid + ",;random[1]",
             CardList(short_) + ";random[1]",
             CardList(long_) + ";random[1]",
             CardList(duplicated) + ";random[1]",
             "15:0," + rest,
             "1:0," + rest,
             "2:4," + rest,
             "2:-1," + rest,
             "2.0:0," + rest,
             "a:b," + rest,
             ",," + valid,
         }) {
        EXPECT_THROW(Deck::DeserializeFromString(text), ModelException) << text;
    }
}

TEST(DeckTest, IndexerFindsCardsByIdAndRefusesOthers) {
    const Deck deck = Deck::GetRandomDeck(5);
    EXPECT_EQ(deck["14:0"], C(Denomination::Ace, Suit::Spades));
    EXPECT_THROW(deck["1:0"], ModelException);
}

TEST(DeckTest, IndexerTakesOnlyTheExactIdOfACardTheDeckHolds) {
    // The constructor accepts a card outside the normal ranges, and the indexer finds it as
    // "99:7". The initializer names the suit first, while the id starts with the denomination.
    const Card outside{static_cast<Suit>(7), static_cast<Denomination>(99)};
    const Deck deck({C(Denomination::Ace, Suit::Spades), outside, C(Denomination::Ten, Suit::Hearts)}, false, 0);
    EXPECT_EQ(deck["99:7"], outside);
    EXPECT_EQ(deck["10:1"], C(Denomination::Ten, Suit::Hearts));
    // Ids such as "014:0" and "14:-0" would equal 14 and 0 if compared as numbers, so the lookup
    // must match the exact text. "2:0" is well formed, but this deck does not hold it.
    for (const char* id : {"014:0", "+14:0", " 14:0", "14:00", "14:-0", "14:0 ", "14", "", "2:0", "99:6", "10:1,"}) {
        EXPECT_THROW(deck[id], ModelException) << id;
    }
}

} // namespace
