#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "model/Card.h"
#include "model/Stack.h"

namespace Solitaire::Common {

class StackExtensions {
public:
    StackExtensions() = delete;

    // Piles compare by identity; a missing list contains nothing.
    static bool IsIn(const Stack* source, const std::vector<std::unique_ptr<Stack>>* stack);
    static std::optional<Card> GetTopMostFaceUpCard(const Stack& stack);
    static std::optional<Card> GetDeepestFaceUpCard(const Stack& stack);
    // The alternating run at the top of the face-up cards, as a new plain pile.
    static std::unique_ptr<Stack> GetContinuousSubstack(const Stack& stack);
};

} // namespace Solitaire::Common
