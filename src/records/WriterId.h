#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace Solitaire::Persistence::SQLite {

// A row id as the writer thread knows it. An id assigned by an insert is seen by the rest of the transaction
// that made it and kept once that transaction commits; when it rolls back the id is forgotten, so that the
// retried insert makes its row anew instead of replacing the row a later insert was given that id for.
class WriterId {
public:
    WriterId() = default;
    // An id the file already holds (a restored game's rows).
    explicit WriterId(std::optional<int32_t> stored);

    std::optional<int32_t> Get() const;
    // On the writer thread, right after the insert.
    void Assigned(int32_t id);

private:
    struct State {
        std::optional<int32_t> Committed;
        std::optional<int32_t> Pending;
        uint64_t Transaction = 0;
    };
    // Shared with the commit action that keeps the pending id.
    std::shared_ptr<State> state = std::make_shared<State>();
};

} // namespace Solitaire::Persistence::SQLite
