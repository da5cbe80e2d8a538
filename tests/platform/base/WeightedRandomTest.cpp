/*
 * Checks that picks follow the weights, that a picker has its own generator, and that it falls
 * back to an empty value. Equal seeds make the random results repeatable, so picks can be compared
 * draw by draw.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Random.h"
#include "platform/base/WeightedRandom.h"

namespace Velmora {
namespace {

TEST(WeightedRandomTest, WeightsOneAndThreeSplitTheDrawsAtAQuarter) {
    constexpr int32_t seed = 42;
    WeightedRandom<std::string> picker(seed);
    picker.AddWeightedValue(1, "light");
    picker.AddWeightedValue(3, "heavy");
    // A generator with the same seed shows the draws the picker makes.
    Engine::RandomGenerator draws(seed);
    int light = 0;
    for (int i = 0; i < 1000; ++i) {
        // Each pick must use exactly one draw, or the two generators fall out of step. "light"
        // owns the range below 1 / (1 + 3) = 0.25, so about 250 of 1000 picks are expected.
        const double r = draws.NextDouble();
        const std::string picked = picker.GetRandomValue();
        EXPECT_EQ(picked, r < 0.25 ? "light" : "heavy") << "draw " << r;
        light += picked == "light";
    }
    EXPECT_GT(light, 200);
    EXPECT_LT(light, 300);
}

TEST(WeightedRandomTest, LeavesTheProcessWideGeneratorAlone) {
    Engine::Random::InitState(7);
    // Seeding again below restores this state, so the same output after a pick shows that the
    // picker drew nothing here.
    const uint32_t expected = Engine::Random::NextBits();
    Engine::Random::InitState(7);
    WeightedRandom<int> picker(7);
    picker.AddWeightedValue(1, 5);
    EXPECT_EQ(picker.GetRandomValue(), 5);
    EXPECT_EQ(Engine::Random::NextBits(), expected);
}

TEST(WeightedRandomTest, GivesTheEmptyValueWhenNothingCanBePicked) {
    struct Case {
        const char* Name;
        double Weights[2];
        int Count;
    };
    const Case cases[] = {
        {"no entries", {0, 0}, 0},
        {"all weights zero", {0, 0}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WeightedRandom<int> picker(1);
        for (int i = 0; i < c.Count; ++i) {
            // Values start at 1, so the expected 0 can't be mistaken for an added entry.
            picker.AddWeightedValue(c.Weights[i], i + 1);
        }
        EXPECT_EQ(picker.GetRandomValue(), 0);
    }
}

} // namespace
} // namespace Velmora
