/*
 * Produces repeatable random numbers from four words of state. Each draw goes through NextBits, so
 * the number and order of calls decide every later value. The static functions share one
 * generator, which starts with the default seed until InitState replaces it.
 */
#include "engine/Random.h"

namespace Engine {
namespace {

uint32_t SplitMix32(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

// k must lie from 1 to 31, since shifting a 32-bit value by 32 is undefined.
uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

RandomGenerator& Global() {
    static RandomGenerator generator;
    return generator;
}

} // namespace

RandomGenerator::RandomGenerator(int32_t seed) {
    uint32_t x = static_cast<uint32_t>(seed);
    for (auto& word : state)
        word = SplitMix32(x);
}

// The result comes from the old state. The updates must keep their order, because later lines use
// words that earlier ones have changed.
uint32_t RandomGenerator::NextBits() {
    uint32_t* s = state;
    const uint32_t result = RotateLeft(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215/16777216
// and never rounds up to 1.
float RandomGenerator::Value() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }

double RandomGenerator::NextDouble() {
    const uint64_t high = NextBits() >> 5; // 27 bits
    const uint64_t low = NextBits() >> 6;  // 26 bits
    return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

int32_t RandomGenerator::Range(int32_t minInclusive, int32_t maxExclusive) {
    // An empty range returns without drawing, so it does not advance the sequence.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Scales the draw by the span and keeps the high half: with a span of 6, a draw of 0x80000000
    // gives offset 3. The 64-bit types hold even the span of the full int range.
    const uint64_t offset = (static_cast<uint64_t>(NextBits()) * span) >> 32;
    return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(offset));
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    return minInclusive + Value() * (maxInclusive - minInclusive);
}

void Random::InitState(int32_t seed) { Global() = RandomGenerator(seed); }
float Random::Value() { return Global().Value(); }
int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) { return Global().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) { return Global().Range(minInclusive, maxInclusive); }
uint32_t Random::NextBits() { return Global().NextBits(); }

} // namespace Engine
