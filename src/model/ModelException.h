#pragma once

#include <stdexcept>
#include <string>

namespace Solitaire::Common {

// The one error of the game model: bad card ids and deck texts, missing cards and piles, broken snapshots.
// Callers such as the board's resume path catch it and fall back to a new game.
class ModelException : public std::runtime_error {
public:
    explicit ModelException(const std::string& message);
};

} // namespace Solitaire::Common
