#include "model/Flip.h"

#include <algorithm>
#include <fmt/format.h>

#include "model/Solitaire.h"

namespace Solitaire::Games::Solitaire::Actions {

Flip::Flip(Solitaire& game, Common::Stack* stack) : Action("Flip", game), stack(stack) {}

void Flip::Do() {
    flipCount = std::min(static_cast<int32_t>(stack->FaceDown.size()), stack->DealSize());
    game.TriggerCardFlipped(*stack, flipCount);
    game.TriggerScoreReward(ScoreReward);
}

void Flip::Undo() { game.TriggerCardUnFlipped(*stack, flipCount); }

void Flip::DeserializeFields(const ::Solitaire::Persistence::GameState::Action& action) {
    stack = &game.GetStackById(action.SourceStack);
    flipCount = action.FlipCount;
}

void Flip::SerializeFields(::Solitaire::Persistence::GameState::Action& action) const {
    action.FlipCount = flipCount;
    action.SourceStack = stack->Uid;
}

std::string Flip::ToString() const {
    const std::string text = "Flip: " + stack->Uid;
    return flipCount >= 2 ? fmt::format("{} {} times", text, flipCount) : text;
}

} // namespace Solitaire::Games::Solitaire::Actions
