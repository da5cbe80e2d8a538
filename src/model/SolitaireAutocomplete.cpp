#include "model/Solitaire.h"

namespace Solitaire::Games::Solitaire {

void Solitaire::CheckAutocomplete() { OnAutocompleteAvailable.Raise(std::nullopt); }

std::optional<ActionList> Solitaire::GetAutocompleteActions() { return std::nullopt; }

std::optional<ActionList> Solitaire::GetWasteStackActionsToWithdrawCard(const Common::Card&) { return std::nullopt; }

Common::Stack* Solitaire::CardCanBeAutoplayed(const Common::Card&) const { return nullptr; }

} // namespace Solitaire::Games::Solitaire
