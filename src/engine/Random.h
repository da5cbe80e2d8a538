#pragma once

#include <cstdint>

namespace Engine {

// A seeded generator. Its algorithm (xoshiro128** seeded through splitmix32) is ours and fixed, so a seed
// gives the same sequence on every build and standard library: saved decks and daily challenges depend on it.
class RandomGenerator {
public:
    // Different seeds, including a seed and its negation, give different sequences.
    explicit RandomGenerator(int32_t seed = 0);

    uint32_t NextBits();
    // A float in [0, 1).
    float Value();
    // A double in [0, 1), from two draws.
    double NextDouble();
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // A float in [minInclusive, maxInclusive).
    float Range(float minInclusive, float maxInclusive);

private:
    uint32_t state[4];
};

// The process-wide generator that the game draws from. Main thread only.
class Random {
public:
    static void InitState(int32_t seed);
    static float Value();
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static uint32_t NextBits();
};

} // namespace Engine
