#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gamedata/GameStateAction.h"

namespace Solitaire::Common {
class Stack;
}
namespace Solitaire::Games::Solitaire {
class Solitaire;
}

namespace Solitaire::Games::Solitaire::Actions {

// One change to a game that can do and undo itself through the game's mutation primitives. Its snapshot
// record doubles as its transfer form between two game objects.
class Action {
public:
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    virtual void Do() = 0;
    // Never touches the score: the game's undo reverses a batch's rewards as a whole.
    virtual void Undo() = 0;
    virtual void DeserializeFields(const ::Solitaire::Persistence::GameState::Action& action) = 0;
    virtual void SerializeFields(::Solitaire::Persistence::GameState::Action& action) const = 0;
    virtual std::string ToString() const = 0;

    // The command's own record with its fields and reward written (the same record every time).
    const std::shared_ptr<::Solitaire::Persistence::GameState::Action>& Entity();

    // A command of the record's Kind bound to game; throws ModelException for an unknown kind, pile or card.
    static std::shared_ptr<Action> Deserialize(std::shared_ptr<::Solitaire::Persistence::GameState::Action> action,
                                               Solitaire& game);

    // Applied when the command is done.
    int32_t ScoreReward = 0;

protected:
    // kind is the record's Kind, a literal.
    Action(std::string_view kind, Solitaire& game);
    // The pile a command works on; a command without one throws ModelException instead of crashing.
    static Common::Stack& Pile(Common::Stack* stack);

    Solitaire& game;

private:
    std::string_view kind;
    // Made on first use: the planners make and drop many commands that are never stored or rebound.
    std::shared_ptr<::Solitaire::Persistence::GameState::Action> entity;
};

} // namespace Solitaire::Games::Solitaire::Actions
