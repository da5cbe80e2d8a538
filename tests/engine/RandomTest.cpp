/*
 * Fixes the random sequence to known numbers and checks the bounds of its results. Random is one
 * shared generator, so each test seeds it first; RandomGenerator keeps a state of its own.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/Random.h"

using Engine::Random;

// Saved decks and daily challenges depend on this exact sequence: it may never change.
TEST(RandomTest, SeedGivesTheGoldenSequence) {
    Random::InitState(12345);
    const std::array<uint32_t, 4> golden{518667457u, 440444462u, 4232892992u, 3757857622u};
    for (const uint32_t expected : golden)
        EXPECT_EQ(Random::NextBits(), expected);

    Random::InitState(0);
    EXPECT_FLOAT_EQ(Random::Value(), 0.886853933f);
    EXPECT_FLOAT_EQ(Random::Value(), 0.263958931f);
    // Takes the third draw after the seed; the upper bound, 52, is never returned.
    EXPECT_EQ(Random::Range(0, 52), 0);
}

TEST(RandomTest, AGeneratorOfItsOwnFollowsTheSameAlgorithm) {
    Engine::RandomGenerator generator(12345);
    // The same first number as the shared generator gives for this seed.
    EXPECT_EQ(generator.NextBits(), 518667457u);
    Engine::RandomGenerator doubles(5);
    EXPECT_DOUBLE_EQ(doubles.NextDouble(), 0.84214426451153857);
    for (int i = 0; i < 1000; ++i) {
        const double value = doubles.NextDouble();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
    }
}

TEST(RandomTest, NegatedSeedGivesAnotherSequence) {
    Random::InitState(77);
    const uint32_t positive = Random::NextBits();
    // The sign of the seed must count, not just its size.
    Random::InitState(-77);
    EXPECT_NE(Random::NextBits(), positive);
}

TEST(RandomTest, ValuesStayInTheirRanges) {
    Random::InitState(1);
    for (int i = 0; i < 10000; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        const int32_t index = Random::Range(3, 9);
        ASSERT_GE(index, 3);
        ASSERT_LT(index, 9);
    }
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}
