#pragma once

#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "model/Flip.h"
#include "model/Move.h"
#include "model/Rotate.h"

namespace ModelTest {

// "Move 12:0 Foundation #0", "Move 5:1 Tableau #2 -1" (with a display offset), "Flip Waste" or "Rotate": what a
// command does, whichever game it is bound to.
inline std::string Describe(const Solitaire::Games::Solitaire::Actions::Action& action) {
    using namespace Solitaire::Games::Solitaire::Actions;
    if (const auto* move = dynamic_cast<const Move*>(&action)) {
        Card card;
        Stack* stack = nullptr;
        int32_t offset = 0;
        move->GetMoveInfo(card, stack, offset);
        return "Move " + card.Id() + " " + stack->Uid + (offset != 0 ? " " + std::to_string(offset) : "");
    }
    if (const auto* flip = dynamic_cast<const Flip*>(&action)) {
        Stack* stack = nullptr;
        flip->GetFlipInfo(stack);
        return "Flip " + stack->Uid;
    }
    return dynamic_cast<const Rotate*>(&action) != nullptr ? "Rotate" : "?";
}

inline std::vector<std::string> Describe(const Solitaire::Games::Solitaire::ActionList& actions) {
    std::vector<std::string> descriptions;
    for (const auto& action : actions)
        descriptions.push_back(Describe(*action));
    return descriptions;
}

} // namespace ModelTest
