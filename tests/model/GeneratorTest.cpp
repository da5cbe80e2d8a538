/*
 * Runs one set of checks against the solvable-deck generators of the draw-one and draw-three
 * games. Each GeneratorCase supplies the calls and expected texts for one game class, and each
 * test fetches its case through GetParam. A generated game is an arranged layout;
 * ConvertGameToDeck turns it into a card order, and dealing that order must rebuild the layout.
 * Generating a game throws when a seed fails, whereas generating a deck reports the failure and
 * tries the negated seed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "RecordingAnalytics.h"
#include "engine/Clock.h"
#include "model/ModelException.h"

namespace {

using namespace ModelTest;

struct GeneratorCase {
    const char* Name;
    std::function<Deck(int32_t)> GenerateDeck;
    std::function<std::unique_ptr<Game>(int32_t)> GenerateGame;
    // Builds a game on a given deck without laying it out; the caller still has to run DealCards.
    std::function<std::unique_ptr<Game>(const Deck&)> NewGame;
    // The flag word expected between the semicolon and the bracketed seed in the deck text.
    const char* Tail;
    const char* FailureEvent;
};

// GoogleTest finds this overload by argument lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const GeneratorCase& test, std::ostream* out) { *out << test.Name; }

class GeneratorTest : public testing::TestWithParam<GeneratorCase> {};

TEST_P(GeneratorTest, SameSeedGivesSameDeck) {
    const GeneratorCase& test = GetParam();
    // The text carries cards, flag and seed, so equal strings mean that all three agree.
    EXPECT_EQ(test.GenerateDeck(77).SerializeToString(), test.GenerateDeck(77).SerializeToString());
    EXPECT_NE(test.GenerateDeck(77).SerializeToString(), test.GenerateDeck(78).SerializeToString());
}

// The draw-three generator keeps the random deck's flag, so its deck says "random".
TEST_P(GeneratorTest, DeckTextEndsWithItsKindAndSeed) {
    const GeneratorCase& test = GetParam();
    const std::string text = test.GenerateDeck(123).SerializeToString();
    EXPECT_TRUE(text.ends_with(std::string(";") + test.Tail + "[123]")) << text;
}

TEST_P(GeneratorTest, SeedZeroTakesTheMillisecondsOfTheClock) {
    const GeneratorCase& test = GetParam();
    // 61345 ms is 1 minute, 1 second and 345 ms, and only the 345 becomes the seed. This differs
    // from Deck::GetRandomDeck, which also mixes in seconds and minutes.
    Engine::Clock::Advance(std::chrono::milliseconds(61345));
    const std::unique_ptr<Game> game = test.GenerateGame(0);
    EXPECT_EQ(game->DeckSeed, 345);
    EXPECT_EQ(game->ConvertGameToDeck().SerializeToString(), test.GenerateDeck(345).SerializeToString());
}

TEST_P(GeneratorTest, DealingTheDeckReproducesTheArrangedLayout) {
    const GeneratorCase& test = GetParam();
    for (const int32_t seed : {1, 2, 3, -40, 99999}) {
        const std::unique_ptr<Game> arranged = test.GenerateGame(seed);
        const std::unique_ptr<Game> dealt = test.NewGame(arranged->ConvertGameToDeck());
        dealt->DealCards();
        // Piles of 1 to 7 cards take 28, which leaves 24 of the 52 for the waste. Face-down and
        // face-up cards are compared separately, so a card in the right pile but turned the wrong
        // way also fails.
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(dealt->Tableau[i]->Size(), i + 1);
            EXPECT_EQ(dealt->Tableau[i]->FaceDown, arranged->Tableau[i]->FaceDown) << seed << " pile " << i;
            EXPECT_EQ(dealt->Tableau[i]->FaceUp, arranged->Tableau[i]->FaceUp) << seed << " pile " << i;
        }
        EXPECT_EQ(dealt->Waste->FaceDown, arranged->Waste->FaceDown) << seed;
        EXPECT_EQ(dealt->Waste->FaceDown.size(), 24u);
    }
}

// Seed 29977 runs out of cards while laying out the small piles: the failure is reported and the negated seed
// gives the deck.
TEST_P(GeneratorTest, FailedGenerationIsReportedAndRetriedWithTheNegatedSeed) {
    const GeneratorCase& test = GetParam();
    EXPECT_THROW(test.GenerateGame(29977), Solitaire::Common::ModelException);
    // Created after the direct GenerateGame call above, so the single event expected below belongs
    // to GenerateDeck. Its payload names the seed that failed, 29977, not the negated one that
    // produced the deck.
    const RecordingAnalytics recorded;
    const Deck deck = test.GenerateDeck(29977);
    EXPECT_EQ(deck.SerializeToString(), test.GenerateGame(-29977)->ConvertGameToDeck().SerializeToString());
    ASSERT_EQ(recorded.Events().size(), 1u);
    EXPECT_EQ(recorded.Events()[0].Name, test.FailureEvent);
    EXPECT_EQ(*recorded.Events()[0].PayloadString,
              (Velmora::StringPayload{{"exception", "No card left to lay out Tableau #2"}, {"seed", "29977"}}));
}

// Each TEST_P above runs once per case. The last argument turns Name into the test suffix, so
// names must be unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Classes, GeneratorTest,
    testing::Values(GeneratorCase{
                        "DrawOne", Game::GenerateSolvableDeck,
                        [](int32_t seed) -> std::unique_ptr<Game> { return Game::GenerateSolvableGame(seed); },
                        [](const Deck& deck) { return std::make_unique<Game>(deck, nullptr, true); }, "winnable",
                        "Solitaire_GenerateSolvableDeckException"},
                    GeneratorCase{"DrawThree", DealThreeSolitaire::GenerateSolvableDeck,
                                  [](int32_t seed) -> std::unique_ptr<Game> {
                                      return DealThreeSolitaire::GenerateSolvableGame(seed);
                                  },
                                  [](const Deck& deck) -> std::unique_ptr<Game> {
                                      return std::make_unique<DealThreeSolitaire>(deck, nullptr, true);
                                  },
                                  "random", "DealThreeSolitaire_GenerateSolvableDeckException"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
