#include "model/Move.h"

#include "model/Solitaire.h"

namespace Solitaire::Games::Solitaire::Actions {

Move::Move(Solitaire& game, const Common::Card& card, Common::Stack* stack, int32_t hintStackOffsetCount)
    : Action("Move", game), card(card), stack(stack), offset(hintStackOffsetCount) {}

Move::Move(Solitaire& game) : Action("Move", game) {}

void Move::Do() {
    cardStack = &game.GetStackByCard(card);
    game.TriggerCardMoved(card, *stack);
    game.TriggerScoreReward(ScoreReward);
}

void Move::Undo() { game.TriggerCardMoved(card, *cardStack); }

void Move::DeserializeFields(const ::Solitaire::Persistence::GameState::Action& action) {
    card = game.GetCardById(action.Card.value_or(""));
    cardStack = &game.GetStackById(action.SourceStack);
    stack = &game.GetStackById(action.DestinationStack.value_or(""));
}

void Move::SerializeFields(::Solitaire::Persistence::GameState::Action& action) const {
    action.Card = card.Id();
    action.SourceStack = cardStack != nullptr ? cardStack->Uid : std::string();
    action.DestinationStack = stack->Uid;
}

std::string Move::ToString() const {
    return "Move: " + card.ToString() + " to " +
           (stack->FaceUp.empty() ? "Empty stack" : stack->FaceUp.back().ToString());
}

void Move::GetMoveInfo(Common::Card& card, Common::Stack*& stack, int32_t& hintStackOffsetCount) const {
    card = this->card;
    stack = this->stack;
    hintStackOffsetCount = offset;
}

} // namespace Solitaire::Games::Solitaire::Actions
