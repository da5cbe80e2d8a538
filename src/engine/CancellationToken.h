#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace Engine {

namespace Detail {
class CancellationState;
}

// Keeps a callback registered on a token; dropping it unregisters the callback.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    ~CancellationRegistration();

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<Detail::CancellationState> state, uint64_t id);

    std::weak_ptr<Detail::CancellationState> state;
    uint64_t id = 0;
};

// The receiving side of a cancellation. A default token can never be cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return state != nullptr; }
    // Throws OperationCanceledException once cancellation was requested.
    void ThrowIfCancellationRequested() const;
    // The callback runs once, on the thread that cancels; at once when cancellation was already requested.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state) : state(std::move(state)) {}

    std::shared_ptr<Detail::CancellationState> state;
};

// The cancelling side. Copies share one cancellation.
class CancellationTokenSource {
public:
    CancellationTokenSource();

    CancellationToken Token() const { return CancellationToken(state); }
    bool IsCancellationRequested() const;
    // Requests cancellation and runs the registered callbacks in the order of registration; later calls do nothing.
    void Cancel() const;

private:
    std::shared_ptr<Detail::CancellationState> state;
};

namespace Detail {

class CancellationState {
public:
    bool IsCancellationRequested() const;
    // 0 when already cancelled: the caller runs the callback itself.
    uint64_t Add(std::function<void()> callback);
    void Remove(uint64_t id);
    void Cancel();

private:
    mutable std::mutex mutex;
    bool cancelled = false;
    uint64_t lastId = 0;
    std::map<uint64_t, std::function<void()>> callbacks;
};

} // namespace Detail
} // namespace Engine
