/*
 * Finds piles of the running game by name, passing over null entries. The results share the game's
 * own records, so a change made through one shows in the game.
 */
#include "gamedata/GameStateGame.h"

#include <string_view>

namespace Solitaire::Persistence::GameState {
namespace {

// The part may stand anywhere in the name and case counts: "Tableau" finds "Tableau3" but not
// "tableau3". No match gives an empty list.
std::vector<std::shared_ptr<Stack>> StacksNamedLike(const std::vector<std::shared_ptr<Stack>>& stacks,
                                                    std::string_view part) {
    std::vector<std::shared_ptr<Stack>> found;
    for (const auto& stack : stacks) {
        if (stack && stack->Uid.find(part) != std::string::npos) {
            found.push_back(stack);
        }
    }
    return found;
}

} // namespace

std::shared_ptr<Stack> Game::WasteStack() const {
    for (const auto& stack : Stacks) {
        if (stack && stack->Uid == "Waste") {
            return stack;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<Stack>> Game::TableauStacks() const { return StacksNamedLike(Stacks, "Tableau"); }

std::vector<std::shared_ptr<Stack>> Game::FoundationStacks() const { return StacksNamedLike(Stacks, "Foundation"); }

} // namespace Solitaire::Persistence::GameState
