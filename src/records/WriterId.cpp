/*
 * Keeps a committed and a pending id in state shared with the commit callback, which may outlive
 * this object.
 */
#include "records/WriterId.h"

#include "records/Connection.h"

namespace Solitaire::Persistence::SQLite {

WriterId::WriterId(std::optional<int32_t> stored) { state->Committed = stored; }

std::optional<int32_t> WriterId::Get() const {
    // A rollback leaves Pending set, so the transaction number decides. If id 7 was assigned in
    // transaction 3 and that rolled back, transaction 4 gets the committed id.
    const uint64_t transaction = Connection::Instance().Transaction();
    if (state->Pending && transaction != 0 && state->Transaction == transaction)
        return state->Pending;
    return state->Committed;
}

void WriterId::Assigned(int32_t id) {
    state->Pending = id;
    state->Transaction = Connection::Instance().Transaction();
    Connection::Instance().OnCommit([state = state, id] {
        state->Committed = id;
        state->Pending.reset();
    });
}

} // namespace Solitaire::Persistence::SQLite
