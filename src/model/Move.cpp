/*
 * Moves a card between piles through the game's triggers. The source pile is learned in Do or read
 * back in DeserializeFields, and Undo needs one of the two to have run.
 */
#include "model/Move.h"

#include "model/Solitaire.h"

namespace Solitaire::Games::Solitaire::Actions {

Move::Move(Solitaire& game, const Common::Card& card, Common::Stack* stack, int32_t hintStackOffsetCount)
    : Action("Move", game), card(card), stack(stack), offset(hintStackOffsetCount) {}

Move::Move(Solitaire& game) : Action("Move", game) {}

void Move::Do() {
    Common::Stack& destination = Pile(stack);
    // Must come before the move, since afterwards the lookup would find the destination and Undo
    // would have no way back.
    cardStack = &game.GetStackByCard(card);
    game.TriggerCardMoved(card, destination);
    game.TriggerScoreReward(ScoreReward);
}

void Move::Undo() { game.TriggerCardMoved(card, Pile(cardStack)); }

void Move::DeserializeFields(const ::Solitaire::Persistence::GameState::Action& action) {
    card = game.GetCardById(action.Card.value_or(""));
    cardStack = &game.GetStackById(action.SourceStack);
    stack = &game.GetStackById(action.DestinationStack.value_or(""));
}

void Move::SerializeFields(::Solitaire::Persistence::GameState::Action& action) const {
    action.Card = card.Id();
    // A move that was not yet done has no source, and an empty text is written for it.
    action.SourceStack = cardStack != nullptr ? cardStack->Uid : std::string();
    action.DestinationStack = Pile(stack).Uid;
}

std::string Move::ToString() const {
    const Common::Stack& destination = Pile(stack);
    // Reads the destination as it stands now, so the text names the card to be covered only while
    // the move has not been done.
    return "Move: " + card.ToString() + " to " +
           (destination.FaceUp.empty() ? "Empty stack" : destination.FaceUp.back().ToString());
}

void Move::GetMoveInfo(Common::Card& card, Common::Stack*& stack, int32_t& hintStackOffsetCount) const {
    card = this->card;
    stack = this->stack;
    hintStackOffsetCount = offset;
}

} // namespace Solitaire::Games::Solitaire::Actions
