#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Keeps one handler subscribed while it lives; dropping it unsubscribes, so a destroyed listener is never
// called. It may outlive the list it came from.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : unsubscribe(std::move(unsubscribe)) {}
    Subscription(Subscription&& other) noexcept : unsubscribe(std::exchange(other.unsubscribe, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            unsubscribe = std::exchange(other.unsubscribe, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (unsubscribe) {
            std::exchange(unsubscribe, {})();
        }
    }

private:
    std::function<void()> unsubscribe;
};

// A multicast event. It starts with one do-nothing handler, so raising it never needs a check for listeners.
// Handlers run in the order they were added; a handler removed while the event is raised is not called.
template <typename... Args>
class CallbackList {
public:
    using Handler = std::function<void(Args...)>;

    CallbackList() {
        state->Entries.push_back(std::make_shared<Entry>(Entry{[](Args...) {}, true}));
    }
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    [[nodiscard]] Subscription Add(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
        state->Entries.push_back(entry);
        std::weak_ptr<State> weakState = state;
        std::weak_ptr<Entry> weakEntry = entry;
        return Subscription([weakState, weakEntry] {
            const auto lockedState = weakState.lock();
            const auto lockedEntry = weakEntry.lock();
            if (!lockedState || !lockedEntry) {
                return;
            }
            lockedEntry->Active = false;
            if (lockedState->RaiseDepth == 0) {
                std::erase(lockedState->Entries, lockedEntry);
            } else {
                lockedState->NeedsCompaction = true; // the raise in progress walks the list by position
            }
        });
    }

    void Raise(Args... args) const {
        ForEachHandler([&](const Handler& handler) { handler(args...); });
    }

    // Hands each handler to invoke in the order Raise calls them, so a caller can guard each one separately.
    // Handlers added meanwhile are not called by this raise; handlers removed meanwhile are not called any more.
    template <typename Invoke>
    void ForEachHandler(Invoke&& invoke) const {
        const std::shared_ptr<State> keepAlive = state; // a handler may destroy the list itself
        const RaiseScope scope(*keepAlive);
        const size_t count = keepAlive->Entries.size();
        for (size_t i = 0; i < count; ++i) {
            // Entries are neither erased nor freed while a raise runs, so the pointer stays valid even if a
            // handler's Add moves the list.
            const Entry* entry = keepAlive->Entries[i].get();
            if (entry->Active) {
                invoke(entry->Call);
            }
        }
    }

    size_t HandlerCount() const { return state->Entries.size(); }

private:
    struct Entry {
        Handler Call;
        bool Active = true;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> Entries;
        int RaiseDepth = 0;
        bool NeedsCompaction = false;
    };
    // Counts the raises in progress; the last one to end drops the entries removed meanwhile.
    class RaiseScope {
    public:
        explicit RaiseScope(State& state) : state(state) { ++state.RaiseDepth; }
        ~RaiseScope() {
            if (--state.RaiseDepth == 0 && state.NeedsCompaction) {
                state.NeedsCompaction = false;
                std::erase_if(state.Entries, [](const std::shared_ptr<Entry>& entry) { return !entry->Active; });
            }
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;

    private:
        State& state;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};

} // namespace Engine
