/*
 * Implements each storage operation as a no-op, so a game can run its usual save calls without a
 * real store. Both end-of-game operations return null, so callers must accept a missing record.
 */
#include "model/Manager.h"

namespace Solitaire::Games::Solitaire::Persistence {

std::shared_ptr<::Solitaire::Persistence::Entities::Game> Manager::Dummy::OnGameWon(Solitaire&) { return nullptr; }
std::shared_ptr<::Solitaire::Persistence::Entities::Game> Manager::Dummy::OnGameLost(Solitaire&) { return nullptr; }
void Manager::Dummy::SaveGameState(Solitaire&) {}
void Manager::Dummy::SaveStacksState(Solitaire&) {}
void Manager::Dummy::AddHistoryEntry(Solitaire&, Actions::Batch&) {}
void Manager::Dummy::RemoveHistoryEntry(Solitaire&, Actions::Batch&) {}

} // namespace Solitaire::Games::Solitaire::Persistence
