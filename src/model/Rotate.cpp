#include "model/Rotate.h"

#include "model/Solitaire.h"

namespace Solitaire::Games::Solitaire::Actions {

Rotate::Rotate(Solitaire& game, Common::Stack* stack) : Action("Rotate", game), stack(stack) {}

void Rotate::Do() {
    game.TriggerStackRotated(*stack);
    game.TriggerScoreReward(ScoreReward);
}

void Rotate::Undo() { game.TriggerStackUnRotated(*stack); }

void Rotate::DeserializeFields(const ::Solitaire::Persistence::GameState::Action& action) {
    stack = &game.GetStackById(action.SourceStack);
}

void Rotate::SerializeFields(::Solitaire::Persistence::GameState::Action& action) const {
    action.SourceStack = stack->Uid;
}

std::string Rotate::ToString() const { return "Rotate: " + stack->Uid; }

} // namespace Solitaire::Games::Solitaire::Actions
