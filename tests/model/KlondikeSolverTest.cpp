/*
 * Feeds hand-made deck texts to KlondikeSolver::Solve and checks the verdict, the node budget and
 * the refusal of malformed decks. LadderDeck gives a deal that can be won in any draw mode, and
 * StuckDeck one without a single move in draw three, so the right outcome is known without
 * trusting the solver. Both lay cards out by position and pass them through DeckText. Positions 0
 * to 27 fill the tableau pile by pile, and 28 to 51 form the stock, drawn from the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "KlondikeSolver.h"

namespace {

struct TestCard {
    int Denomination; // 2..14, Ace 14
    int Suit;
};

std::string Id(const TestCard& card) { return std::to_string(card.Denomination) + ":" + std::to_string(card.Suit); }

std::string DeckText(const std::vector<TestCard>& cards) {
    std::string text;
    for (const TestCard& card : cards)
        text += (text.empty() ? "" : ",") + Id(card);
    return text + ";random[0]";
}

// The tableau holds Seven to King, higher cards deeper; the stock deals Ace to Six from its bottom card up, so
// every card can go home as soon as it is reached, in any draw mode, without a recycle.
std::string LadderDeck() {
    std::vector<TestCard> cards;
    // Seven denominations of four suits make exactly the 28 tableau cards. The last pile,
    // positions 21 to 27, then holds three Eights under four Sevens.
    for (int denomination = 13; denomination >= 7; --denomination)
        for (int suit = 0; suit < 4; ++suit)
            cards.push_back({denomination, suit});
    // The Aces land on positions 28 to 31, which are drawn last. Once the whole stock has been
    // dealt they lie on top of the waste, and each denomination that goes home uncovers the next.
    for (int denomination : {14, 2, 3, 4, 5, 6})
        for (int suit = 0; suit < 4; ++suit)
            cards.push_back({denomination, suit});
    return DeckText(cards);
}

// Every card the draw-three game can ever reach (the tableau tops and every third stock card) is red and no
// Ace: not a single move exists.
std::string StuckDeck() {
    // This receives the 24 red cards from Two to King; the 26 black cards and the two red Aces go
    // to the other list.
    std::vector<TestCard> reds;
    std::vector<TestCard> rest;
    for (int suit = 0; suit < 4; ++suit)
        for (int denomination = 2; denomination <= 14; ++denomination)
            ((suit == 1 || suit == 2) && denomination != 14 ? reds : rest).push_back({denomination, suit});
    // The first seven are the pile tops, where pile p ends at p * (p + 3) / 2, so pile 6 ends at
    // 27. The other eight are every third stock card from 28 to 49. As 24 divides by three, a
    // recycle shows the same eight again.
    const std::array<int, 15> reachable{0, 2, 5, 9, 14, 20, 27, 28, 31, 34, 37, 40, 43, 46, 49};
    std::vector<TestCard> cards(52);
    std::vector<bool> taken(52);
    for (const int position : reachable) {
        cards[position] = reds.back();
        reds.pop_back();
        taken[position] = true;
    }
    // Fifteen reds are placed by now, so the nine left join the 28 others and fill the 37 free
    // positions exactly.
    rest.insert(rest.end(), reds.begin(), reds.end());
    for (int position = 0; position < 52; ++position)
        if (!taken[position]) {
            cards[position] = rest.back();
            rest.pop_back();
        }
    return DeckText(cards);
}

struct SolveCase {
    const char* Name;
    std::string Deck;
    int DrawCount;
    bool AllowRecycle;
    KlondikeSolver::Outcome Expected;
};

class KlondikeSolverTest : public testing::TestWithParam<SolveCase> {};

TEST_P(KlondikeSolverTest, SolvesOrRefutesHandMadeDeals) {
    const SolveCase& test = GetParam();
    const KlondikeSolver::Result result =
        KlondikeSolver::Solve(test.Deck, {.DrawCount = test.DrawCount, .AllowRecycle = test.AllowRecycle});
    EXPECT_EQ(result.Status, test.Expected);
}

using Outcome = KlondikeSolver::Outcome;
// The stuck deal appears only with draw three, since drawing single cards would reach the stock
// cards hidden between the reds.
INSTANTIATE_TEST_SUITE_P(Deals, KlondikeSolverTest,
                         testing::Values(SolveCase{"LadderDrawOne", LadderDeck(), 1, true, Outcome::Solved},
                                         SolveCase{"LadderDrawOneNoRecycle", LadderDeck(), 1, false, Outcome::Solved},
                                         SolveCase{"LadderDrawThree", LadderDeck(), 3, true, Outcome::Solved},
                                         SolveCase{"LadderDrawThreeNoRecycle", LadderDeck(), 3, false, Outcome::Solved},
                                         SolveCase{"StuckDrawThree", StuckDeck(), 3, true, Outcome::Unsolvable},
                                         SolveCase{"StuckDrawThreeNoRecycle", StuckDeck(), 3, false,
                                                   Outcome::Unsolvable}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(KlondikeSolverBudgetTest, StopsWhenTheBudgetIsSpent) {
    // The deal is winnable, so running out of budget must be reported as its own outcome and not
    // as Unsolvable.
    const KlondikeSolver::Result result = KlondikeSolver::Solve(LadderDeck(), {.NodeBudget = 0});
    EXPECT_EQ(result.Status, Outcome::BudgetExhausted);
}

TEST(KlondikeSolverParseTest, RefusesDecksThatAreNot52DistinctCards) {
    const std::string full = LadderDeck().substr(0, LadderDeck().find(';'));
    const std::string withoutLast = full.substr(0, full.rfind(','));
    const std::string lastCard = full.substr(full.rfind(',') + 1);
    // Each text spoils the deck in one way: "13:0" repeats the first card, "6:4" has no such suit,
    // "63" lacks the colon and the trailing comma adds an empty entry.
    for (const std::string& text : {withoutLast, withoutLast + ",13:0", withoutLast + ",15:0", withoutLast + ",6:4",
                                    withoutLast + ",x:3", withoutLast + ",63", full + ",", std::string()})
        EXPECT_THROW(KlondikeSolver::Solve(text, {}), std::invalid_argument) << text;
    // Putting the real last card, "6:3", back makes the same prefix acceptable, which ties the
    // refusals above to the altered entry. It also shows that the tail after the semicolon is
    // optional.
    EXPECT_NO_THROW(KlondikeSolver::Solve(withoutLast + "," + lastCard, {}));
}

} // namespace
