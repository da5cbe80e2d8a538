#pragma once

#include "model/Action.h"
#include "model/Card.h"
#include "model/Stack.h"

namespace Solitaire::Games::Solitaire::Actions {

// Moves a card with every face-up card above it; the source is found when it is done.
class Move : public Action {
public:
    Move(Solitaire& game, const Common::Card& card, Common::Stack* stack, int32_t hintStackOffsetCount);

    void Do() override;
    void Undo() override;
    void DeserializeFields(const ::Solitaire::Persistence::GameState::Action& action) override;
    void SerializeFields(::Solitaire::Persistence::GameState::Action& action) const override;
    // "Move: (Two of Hearts) to (Three of Clubs)", or "... to Empty stack".
    std::string ToString() const override;
    void GetMoveInfo(Common::Card& card, Common::Stack*& stack, int32_t& hintStackOffsetCount) const;

private:
    friend class Action;
    explicit Move(Solitaire& game);

    Common::Card card;
    Common::Stack* stack = nullptr;
    Common::Stack* cardStack = nullptr;
    // How many cards the hint display shifts the move by.
    int32_t offset = 0;
};

} // namespace Solitaire::Games::Solitaire::Actions
