#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace Velmora {

// Picks values with probabilities proportional to their weights. It draws from its own seeded generator, never
// the process-wide one, so using it cannot change the game's deals.
template <class T>
class WeightedRandom {
public:
    struct WeightedValue {
        double Weight = 0;
        T Value{};
    };

    explicit WeightedRandom(int32_t seed) : random(seed) {}

    void AddWeightedValue(double weight, T value) { values.push_back({weight, std::move(value)}); }

    // T's empty value when nothing was added, or when rounding leaves the draw past the last entry.
    T GetRandomValue() {
        double r = random.NextDouble();
        double total = 0;
        for (const auto& entry : values) {
            total += entry.Weight;
        }
        for (const auto& entry : values) {
            const double share = entry.Weight / total;
            if (r < share) {
                return entry.Value;
            }
            r -= share;
        }
        return T{};
    }

private:
    Engine::RandomGenerator random;
    std::vector<WeightedValue> values;
};

} // namespace Velmora
