/*
 * Carries out a recycle and its reversal through the game's paired rotate triggers. Do also passes
 * on the score reward, which must therefore be set before it runs. Only the pile's Uid is saved,
 * as Undo needs nothing more.
 */
#include "model/Rotate.h"

#include "model/Solitaire.h"

namespace Solitaire::Games::Solitaire::Actions {

Rotate::Rotate(Solitaire& game, Common::Stack* stack) : Action("Rotate", game), stack(stack) {}

void Rotate::Do() {
    game.TriggerStackRotated(Pile(stack));
    game.TriggerScoreReward(ScoreReward);
}

void Rotate::Undo() { game.TriggerStackUnRotated(Pile(stack)); }

void Rotate::DeserializeFields(const ::Solitaire::Persistence::GameState::Action& action) {
    stack = &game.GetStackById(action.SourceStack);
}

void Rotate::SerializeFields(::Solitaire::Persistence::GameState::Action& action) const {
    action.SourceStack = Pile(stack).Uid;
}

std::string Rotate::ToString() const { return "Rotate: " + Pile(stack).Uid; }

} // namespace Solitaire::Games::Solitaire::Actions
