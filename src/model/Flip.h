#pragma once

#include "model/Action.h"
#include "model/Stack.h"

namespace Solitaire::Games::Solitaire::Actions {

// Turns up to DealSize cards of a pile face up.
class Flip : public Action {
public:
    Flip(Solitaire& game, Common::Stack* stack);

    void Do() override;
    void Undo() override;
    void DeserializeFields(const ::Solitaire::Persistence::GameState::Action& action) override;
    void SerializeFields(::Solitaire::Persistence::GameState::Action& action) const override;
    // "Flip: Waste", with " 3 times" for two cards or more.
    std::string ToString() const override;
    void GetFlipInfo(Common::Stack*& stack) const { stack = this->stack; }

private:
    Common::Stack* stack = nullptr;
    int32_t flipCount = 0;
};

} // namespace Solitaire::Games::Solitaire::Actions
