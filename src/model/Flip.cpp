/*
 * Turns cards of a pile through the game's triggers and remembers how many, which ties the methods
 * together: Do sets the count, Undo uses it, and it is saved and restored with the pile's Uid.
 */
#include "model/Flip.h"

#include <algorithm>
#include <fmt/format.h>

#include "model/Solitaire.h"

namespace Solitaire::Games::Solitaire::Actions {

Flip::Flip(Solitaire& game, Common::Stack* stack) : Action("Flip", game), stack(stack) {}

void Flip::Do() {
    Common::Stack& pile = Pile(stack);
    // With two cards left and a deal size of 3 this gives 2, and Undo must turn back exactly that
    // many.
    flipCount = std::min(static_cast<int32_t>(pile.FaceDown.size()), pile.DealSize());
    game.TriggerCardFlipped(pile, flipCount);
    game.TriggerScoreReward(ScoreReward);
}

void Flip::Undo() { game.TriggerCardUnFlipped(Pile(stack), flipCount); }

void Flip::DeserializeFields(const ::Solitaire::Persistence::GameState::Action& action) {
    stack = &game.GetStackById(action.SourceStack);
    flipCount = action.FlipCount;
}

void Flip::SerializeFields(::Solitaire::Persistence::GameState::Action& action) const {
    action.FlipCount = flipCount;
    action.SourceStack = Pile(stack).Uid;
}

std::string Flip::ToString() const {
    const std::string text = "Flip: " + Pile(stack).Uid;
    return flipCount >= 2 ? fmt::format("{} {} times", text, flipCount) : text;
}

} // namespace Solitaire::Games::Solitaire::Actions
