/*
 * Answers questions about piles without changing them: whether a pile belongs to a list, and which
 * face-up cards lie at its ends. Cards are returned as copies, and an empty face-up list gives no
 * card.
 */
#include "model/StackExtensions.h"

#include <algorithm>

#include "model/CardExtensions.h"

namespace Solitaire::Common {

// Two piles with equal cards are still different here, since only the addresses are compared.
bool StackExtensions::IsIn(const Stack* source, const std::vector<std::unique_ptr<Stack>>* stack) {
    return stack != nullptr &&
           std::any_of(stack->begin(), stack->end(), [source](const auto& pile) { return pile.get() == source; });
}

std::optional<Card> StackExtensions::GetTopMostFaceUpCard(const Stack& stack) {
    if (stack.FaceUp.empty()) {
        return std::nullopt;
    }
    return stack.FaceUp.back();
}

std::optional<Card> StackExtensions::GetDeepestFaceUpCard(const Stack& stack) {
    if (stack.FaceUp.empty()) {
        return std::nullopt;
    }
    return stack.FaceUp.front();
}

std::unique_ptr<Stack> StackExtensions::GetContinuousSubstack(const Stack& stack) {
    auto run = std::make_unique<Stack>();
    // With nothing face up the caller gets an empty pile, not null.
    if (stack.FaceUp.empty()) {
        return run;
    }
    run->FaceUp.push_back(stack.FaceUp.back());
    for (size_t i = stack.FaceUp.size() - 1; i-- > 0;) {
        if (CardExtensions::PreviousMergedWith(stack.FaceUp[i + 1], stack.FaceUp[i])) {
            run->FaceUp.insert(run->FaceUp.begin(), stack.FaceUp[i]);
        }
    }
    return run;
}

} // namespace Solitaire::Common
