#pragma once

#include <concepts>
#include <iterator>
#include <ranges>
#include <stdexcept>

#include "engine/Random.h"

namespace Velmora {

class EnumerableExtensions {
public:
    EnumerableExtensions() = delete;

    // Calls action for every element in order.
    template <std::ranges::input_range Sequence, class Action>
    requires std::invocable<Action&, std::ranges::range_reference_t<Sequence>>
    static void ForEach(Sequence&& sequence, Action action) {
        for (auto&& element : sequence) {
            action(element);
        }
    }

    // Calls action for every element in order, with its zero-based index.
    template <std::ranges::input_range Sequence, class Action>
    requires std::invocable < Action&, std::ranges::range_reference_t<Sequence>,
    int > static void ForEach(Sequence&& sequence, Action action) {
        int index = 0;
        for (auto&& element : sequence) {
            action(element, index++);
        }
    }

    // An element drawn uniformly with the engine's global generator; std::logic_error when there is none.
    template <std::ranges::forward_range Sequence>
    static std::ranges::range_value_t<Sequence> RandomElement(const Sequence& sequence) {
        const auto count = std::ranges::distance(sequence);
        if (count == 0) {
            throw std::logic_error("Sequence contains no elements");
        }
        const int index = Engine::Random::Range(0, static_cast<int>(count));
        return *std::ranges::next(std::ranges::begin(sequence), index);
    }
};

} // namespace Velmora
