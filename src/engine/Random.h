#pragma once

#include <cstdint>

namespace Engine {

// The process-wide seeded generator. Its algorithm (xoshiro128** seeded through splitmix32) is ours and
// fixed, so a seed gives the same sequence on every build and standard library: saved decks and daily
// challenges depend on it. Main thread only.
class Random {
public:
    // Different seeds, including a seed and its negation, give different sequences.
    static void InitState(int32_t seed);
    // A float in [0, 1).
    static float Value();
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // A float in [minInclusive, maxInclusive).
    static float Range(float minInclusive, float maxInclusive);
    static uint32_t NextBits();
};

} // namespace Engine
