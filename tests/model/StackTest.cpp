/*
 * Checks the card pile's model operations: turning the waste over, taking and merging runs,
 * dealing, flipping, and saving to and restoring from a text record. Most tests fill FaceDown and
 * FaceUp directly, run one operation and compare the whole vectors, where the back of a vector is
 * its top card. The draw-three pile is tested beside the plain one, because its deal size changes
 * how many cards are turned up and when more are needed. The last tests cover the StackExtensions
 * lookups.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ModelTestSupport.h"
#include "model/ModelException.h"
#include "model/StackExtensions.h"
#include "gamedata/Preferences.h"

namespace {

using namespace ModelTest;
using Solitaire::Common::ModelException;
using Solitaire::Common::StackExtensions;
using Solitaire::Persistence::Preferences;
using StackRecord = Solitaire::Persistence::GameState::Stack;

// These four cards must stay different from one another, or the order comparisons below would
// prove nothing.
const Card A = C(Denomination::Ace, Suit::Spades);
const Card B = C(Denomination::Two, Suit::Hearts);
const Card X = C(Denomination::Three, Suit::Clubs);
const Card Y = C(Denomination::Four, Suit::Diamonds);

TEST(StackTest, RotateTurnsTheWasteOverAndUnRotateTurnsItBack) {
    Stack waste;
    waste.FaceUp = {A, B, X};
    // Each turn moves every card to the other side in reversed order, so {A, B, X} becomes {X, B,
    // A} and the second reversal restores it.
    waste.Rotate();
    EXPECT_TRUE(waste.FaceUp.empty());
    EXPECT_EQ(waste.FaceDown, (std::vector{X, B, A})); // A, dealt first before, is dealt next again
    waste.UnRotate();
    EXPECT_TRUE(waste.FaceDown.empty());
    EXPECT_EQ(waste.FaceUp, (std::vector{A, B, X}));
}

TEST(StackTest, SubStackIsTheRunFromTheRootLessSkippedCardsButNeverEmpty) {
    Stack pile;
    pile.FaceDown = {Y};
    pile.FaceUp = {X, A, B, Y};
    // Skip drops cards from the top of the run. The run from A is {A, B, Y}: skipping 1 leaves {A,
    // B}, skipping 2 leaves {A}, and skipping 5, more than it holds, still leaves the root.
    const struct {
        int Skip;
        std::vector<Card> Run;
    } cases[] = {{0, {A, B, Y}}, {1, {A, B}}, {2, {A}}, {5, {A}}};
    for (const auto& c : cases) {
        const auto run = pile.GetSubStack(A, c.Skip);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->FaceUp, c.Run) << c.Skip;
        EXPECT_TRUE(run->FaceDown.empty());
    }
    // A root the pile does not hold gives null, and so does one that lies face down, as the next
    // check shows.
    EXPECT_EQ(pile.GetSubStack(C(Denomination::King, Suit::Clubs), 0), nullptr);
    Stack faceDownOnly;
    faceDownOnly.FaceDown = {A};
    EXPECT_EQ(faceDownOnly.GetSubStack(A, 0), nullptr);
    EXPECT_THROW(pile.GetSubStack(A, -1), Solitaire::Common::ModelException)
        << "a negative skip would read past the top";
}

TEST(StackTest, TakingAndMergingMovesTheRunOnTop) {
    Stack source;
    source.FaceUp = {X, A, B};
    Stack destination;
    destination.FaceUp = {Y};
    // Fetch the run before taking it off: GetSubStack leaves the source as it was, and the run
    // keeps its cards after TakeSubStackOff has removed them there.
    const auto run = source.GetSubStack(A, 0);
    source.TakeSubStackOff(A);
    destination.Merge(*run);
    EXPECT_EQ(source.FaceUp, (std::vector{X}));
    EXPECT_EQ(destination.FaceUp, (std::vector{Y, A, B}));
    source.TakeSubStackOff(Y); // not here: nothing happens
    EXPECT_EQ(source.FaceUp, (std::vector{X}));
}

TEST(StackTest, DealPutsTheLastDealSizeCardsFaceUp) {
    const std::vector<Card> seven = {A, B, X, Y, A, B, X};
    // FaceDown and FaceUp are the expected sizes. Seven cards flipped in a draw-three pile leave 7
    // - 3 = 4 face down; unflipped, all seven stay down.
    const struct {
        bool DrawThree;
        std::vector<Card> Cards;
        bool Flipped;
        size_t FaceDown;
        size_t FaceUp;
    } cases[] = {
        {false, {A}, true, 0, 1},      {false, seven, true, 6, 1}, {false, seven, false, 7, 0},
        {true, {A, B, X}, true, 0, 3}, {true, seven, true, 4, 3},
    };
    for (const auto& c : cases) {
        std::unique_ptr<Stack> pile = c.DrawThree ? std::make_unique<Stack::DealThree>() : std::make_unique<Stack>();
        pile->Deal(c.Cards, c.Flipped);
        EXPECT_EQ(pile->FaceDown.size(), c.FaceDown);
        EXPECT_EQ(pile->FaceUp.size(), c.FaceUp);
        // back() on an empty vector is undefined, so with nothing face up the expected card stands
        // in for it and only the flipped cases test the top.
        EXPECT_EQ(pile->FaceUp.empty() ? c.Cards.back() : pile->FaceUp.back(), c.Cards.back());
    }
    Stack::DealThree waste;
    // Two cards cannot fill a deal of three, so the deal throws instead of turning up fewer.
    EXPECT_THROW(waste.Deal({A, B}, true), ModelException);
}

TEST(StackTest, FlipTurnsTopFaceDownCardsUpAndFlopTurnsThemBack) {
    Stack pile;
    pile.FaceDown = {A, B, X};
    // Cards turn one at a time from the top: X goes first and B lands on it, giving {X, B}.
    // Flopping two undoes this in the same manner.
    pile.FlipCard(2);
    EXPECT_EQ(pile.FaceDown, (std::vector{A}));
    EXPECT_EQ(pile.FaceUp, (std::vector{X, B}));
    pile.FlopCard(2);
    EXPECT_EQ(pile.FaceDown, (std::vector{A, B, X}));
    EXPECT_TRUE(pile.FaceUp.empty());
    // Asking for more cards than a side holds throws: four of three face down here, one of none
    // face up next.
    EXPECT_THROW(pile.FlipCard(4), ModelException);
    EXPECT_THROW(pile.FlopCard(1), ModelException);
}

TEST(StackTest, NeedsFlipWhenFewerFaceUpCardsThanOneDealAndCardsRemainFaceDown) {
    Stack pile;
    EXPECT_FALSE(pile.NeedsFlip());
    pile.FaceDown = {A};
    EXPECT_TRUE(pile.NeedsFlip());
    pile.FaceUp = {B};
    EXPECT_FALSE(pile.NeedsFlip());
    Stack::DealThree waste;
    waste.FaceDown = {A};
    // Two face-up cards are fewer than a deal of three, so this pile needs a flip where one
    // face-up card was enough for the plain pile.
    waste.FaceUp = {B, X};
    EXPECT_TRUE(waste.NeedsFlip());
    EXPECT_EQ(waste.ExpandedSize(), 3);
    // This is no card count: the pile holds two cards and still answers 1.
    EXPECT_EQ(pile.ExpandedSize(), 1);
}

TEST(StackTest, EntityWritesNameAndCardTextsIntoTheSameRecord) {
    Stack pile;
    pile.Uid = "Tableau #3";
    const auto& empty = pile.Entity();
    EXPECT_EQ(empty->Kind, "Stack");
    EXPECT_EQ(empty->Uid, "Tableau #3");
    EXPECT_EQ(empty->FaceDown, "");
    EXPECT_EQ(empty->FaceUp, "");
    // The bare address is kept to show that later calls refresh this same record instead of making
    // another.
    const auto* first = empty.get();
    pile.FaceDown = {A, B};
    pile.FaceUp = {X};
    EXPECT_EQ(pile.Entity().get(), first);
    // Cards are written from the bottom up as denomination:suit, with commas between: the Ace of
    // Spades is 14:0 and the Two of Hearts 2:1.
    EXPECT_EQ(pile.Entity()->FaceDown, "14:0,2:1");
    EXPECT_EQ(pile.Entity()->FaceUp, "3:3");
    EXPECT_EQ(Stack::DealThree().Entity()->Kind, "DealThree");
    EXPECT_EQ(pile.Serialize()->Kind, "Stack");
    EXPECT_EQ(pile.Serialize()->FaceUp, "");
}

TEST(StackTest, RestoredPileHoldsTheRecordAndTheDeckCards) {
    const Deck deck = Deck::GetRandomDeck(3);
    Stack pile;
    pile.Uid = "Waste";
    pile.FaceDown = {A, B};
    const auto record = pile.Entity();
    const auto restored = Stack::Deserialize(record, deck);
    EXPECT_EQ(restored->Uid, "Waste");
    EXPECT_EQ(restored->FaceDown, (std::vector{A, B}));
    EXPECT_TRUE(restored->FaceUp.empty());
    // The restored pile adopts the record it was read from, so its later saves go into that same
    // object.
    EXPECT_EQ(restored->Entity().get(), record.get());

    // 99:0 names no card of the deck, and the restore throws instead of leaving the card out.
    record->FaceUp = "99:0";
    EXPECT_THROW(Stack::Deserialize(record, deck), ModelException);
}

TEST(StackTest, RestoredWasteDealSizeFollowsTheCurrentDealSettings) {
    const Deck deck = Deck::GetRandomDeck(3);
    // A DealThree record deals one card only in the case with draw-three off and LastThree on, and
    // even then it stays a DealThree object. An unknown kind also restores as a DealThree, not as
    // a plain pile.
    const struct {
        std::string Kind;
        bool DealThree;
        bool LastThree;
        int DealSize;
        bool Plain;
    } cases[] = {
        {"DealThree", false, false, 3, false}, {"DealThree", true, true, 3, false},
        {"DealThree", false, true, 1, false},  {"Stack", false, true, 1, true},
        {"Other", false, false, 3, false},
    };
    for (const auto& c : cases) {
        // Preferences is one shared instance, so each case sets both values; otherwise those of
        // the case before would carry over.
        Preferences::Instance().SetDealThreeCards(c.DealThree);
        Preferences::Instance().SetLastThreeCards(c.LastThree);
        auto record = std::make_shared<StackRecord>();
        record->Kind = c.Kind;
        const auto pile = Stack::Deserialize(record, deck);
        EXPECT_EQ(pile->DealSize(), c.DealSize) << c.Kind;
        EXPECT_EQ(dynamic_cast<Stack::DealThree*>(pile.get()) == nullptr, c.Plain) << c.Kind;
    }
}

TEST(StackExtensionsTest, TopAndDeepestFaceUpCards) {
    Stack pile;
    EXPECT_EQ(StackExtensions::GetTopMostFaceUpCard(pile), std::nullopt);
    EXPECT_EQ(StackExtensions::GetDeepestFaceUpCard(pile), std::nullopt);
    // The face-down Y lies beneath both face-up cards, which shows that the deepest lookup stops
    // at A.
    pile.FaceDown = {Y};
    pile.FaceUp = {A, B};
    EXPECT_EQ(StackExtensions::GetTopMostFaceUpCard(pile), B);
    EXPECT_EQ(StackExtensions::GetDeepestFaceUpCard(pile), A);
}

TEST(StackExtensionsTest, IsInComparesPilesByIdentity) {
    std::vector<std::unique_ptr<Stack>> piles;
    piles.push_back(std::make_unique<Stack>());
    // Both piles are empty and equal in content, so only a comparison of addresses can tell them
    // apart.
    const Stack lookalike;
    EXPECT_TRUE(StackExtensions::IsIn(piles[0].get(), &piles));
    EXPECT_FALSE(StackExtensions::IsIn(&lookalike, &piles));
    EXPECT_FALSE(StackExtensions::IsIn(piles[0].get(), nullptr));
}

} // namespace
