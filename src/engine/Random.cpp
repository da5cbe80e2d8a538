#include "engine/Random.h"

namespace Engine {
namespace {

struct State {
    uint32_t s[4];
};

uint32_t SplitMix32(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

State Seeded(int32_t seed) {
    uint32_t x = static_cast<uint32_t>(seed);
    State state{};
    for (auto& word : state.s)
        word = SplitMix32(x);
    return state;
}

State& Global() {
    static State state = Seeded(0);
    return state;
}

uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

} // namespace

void Random::InitState(int32_t seed) { Global() = Seeded(seed); }

uint32_t Random::NextBits() {
    uint32_t* s = Global().s;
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

float Random::Value() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    const uint64_t offset = (static_cast<uint64_t>(NextBits()) * span) >> 32;
    return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(offset));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + Value() * (maxInclusive - minInclusive);
}

} // namespace Engine
