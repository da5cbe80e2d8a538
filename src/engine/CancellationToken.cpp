/*
 * Links a source that cancels with tokens that observe it through one shared, mutex-guarded state.
 * A token's Register stores a callback there and returns a registration that removes it on
 * destruction; Cancel sets the flag once and runs what is stored.
 */
#include "engine/CancellationToken.h"

#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/OperationCanceledException.h"

namespace Engine {

CancellationRegistration::CancellationRegistration(std::weak_ptr<Detail::CancellationState> state, uint64_t id)
    : state(std::move(state)), id(id) {}

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state(std::move(other.state)), id(std::exchange(other.id, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        // Takes over the old registration so that its destructor unregisters the old callback when
        // this block ends.
        CancellationRegistration dropped(std::move(*this));
        state = std::move(other.state);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

CancellationRegistration::~CancellationRegistration() {
    // The weak pointer lets a registration outlive the state; there is then nothing left to
    // remove.
    if (const auto live = state.lock())
        live->Remove(id);
}

bool CancellationToken::IsCancellationRequested() const { return state && state->IsCancellationRequested(); }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested())
        throw OperationCanceledException();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state)
        return {};
    // Add receives a copy, so the callback is still callable below if it was refused.
    const uint64_t id = state->Add(callback);
    if (id == 0) {
        callback();
        return {};
    }
    return CancellationRegistration(state, id);
}

CancellationTokenSource::CancellationTokenSource() : state(std::make_shared<Detail::CancellationState>()) {}

bool CancellationTokenSource::IsCancellationRequested() const { return state->IsCancellationRequested(); }

void CancellationTokenSource::Cancel() const { state->Cancel(); }

namespace Detail {

bool CancellationState::IsCancellationRequested() const {
    std::lock_guard lock(mutex);
    return cancelled;
}

uint64_t CancellationState::Add(std::function<void()> callback) {
    std::lock_guard lock(mutex);
    if (cancelled)
        return 0;
    // Ids start at 1, which leaves 0 free to mean already cancelled, and their rising order makes
    // the map run callbacks in registration order.
    callbacks.emplace(++lastId, std::move(callback));
    return lastId;
}

void CancellationState::Remove(uint64_t id) {
    std::lock_guard lock(mutex);
    callbacks.erase(id);
}

void CancellationState::Cancel() {
    std::map<uint64_t, std::function<void()>> due;
    {
        std::lock_guard lock(mutex);
        if (cancelled)
            return;
        cancelled = true;
        // Taken under the same lock as the flag, so a concurrent Add either lands in due or gets 0
        // and its caller runs the callback.
        due.swap(callbacks);
    }
    // Outside the lock: a callback may register or unregister on this same token.
    for (auto& [id, callback] : due) {
        // A callback that throws a standard exception is logged and the remaining ones still run.
        try {
            callback();
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
}

} // namespace Detail
} // namespace Engine
