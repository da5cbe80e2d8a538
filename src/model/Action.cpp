/*
 * Ties a command to its stored record in both directions. Entity writes the command's current
 * state into its record, and Deserialize picks the class by the record's Kind, then lets that
 * class read its own fields. A new kind of command needs a branch there, or its records cannot be
 * loaded.
 */
#include "model/Action.h"

#include <fmt/format.h>

#include "model/Flip.h"
#include "model/ModelException.h"
#include "model/Move.h"
#include "model/Rotate.h"
#include "model/Stack.h"

namespace Solitaire::Games::Solitaire::Actions {

Action::Action(std::string_view kind, Solitaire& game) : game(game), kind(kind) {}

Common::Stack& Action::Pile(Common::Stack* stack) {
    if (stack == nullptr) {
        throw Common::ModelException("The command has no pile");
    }
    return *stack;
}

const std::shared_ptr<::Solitaire::Persistence::GameState::Action>& Action::Entity() {
    if (!entity) {
        entity = std::make_shared<::Solitaire::Persistence::GameState::Action>();
        entity->Kind = kind;
    }
    // Written on each call, so a record handed out earlier changes along with the command.
    SerializeFields(*entity);
    entity->ScoreReward = ScoreReward;
    return entity;
}

std::shared_ptr<Action> Action::Deserialize(std::shared_ptr<::Solitaire::Persistence::GameState::Action> action,
                                            Solitaire& game) {
    if (!action) {
        throw Common::ModelException("A command record is missing");
    }
    std::shared_ptr<Action> command;
    if (action->Kind == "Flip") {
        command = std::make_shared<Flip>(game, nullptr);
    } else if (action->Kind == "Move") {
        command = std::shared_ptr<Move>(new Move(game));
    } else if (action->Kind == "Rotate") {
        command = std::make_shared<Rotate>(game, nullptr);
    } else {
        throw Common::ModelException(fmt::format("Unknown command kind \"{}\"", action->Kind));
    }
    command->ScoreReward = action->ScoreReward;
    command->DeserializeFields(*action);
    // Adopted last, as moving the pointer empties action, which the lines above still read. Later
    // calls of Entity then update this same record.
    command->entity = std::move(action);
    return command;
}

} // namespace Solitaire::Games::Solitaire::Actions
