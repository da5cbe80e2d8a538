/*
 * Declares the recycle command, which holds just a pile and leaves the card handling to the game.
 */
#pragma once

#include "model/Action.h"
#include "model/Stack.h"

namespace Solitaire::Games::Solitaire::Actions {

// Recycles the waste into the stock.
class Rotate : public Action {
public:
    Rotate(Solitaire& game, Common::Stack* stack);

    void Do() override;
    void Undo() override;
    void DeserializeFields(const ::Solitaire::Persistence::GameState::Action& action) override;
    void SerializeFields(::Solitaire::Persistence::GameState::Action& action) const override;
    std::string ToString() const override;

private:
    // Not owned: it points to a pile of the game, which must outlive the command.
    Common::Stack* stack = nullptr;
};

} // namespace Solitaire::Games::Solitaire::Actions
