#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ObjectHandle.h"
#include "engine/OperationCanceledException.h"
#include "engine/Task.h"
#include "ui/UIScreenWithoutIntent.h"

namespace Velmora::UI {

// A screen opened with one intent object of type TIntent, which it loads before it is shown.
template <class TIntent>
class UIScreen : public UIScreenWithoutIntent {
public:
    using IntentType = TIntent;

    // What the push handed over; null for the pushes without an intent.
    const std::shared_ptr<TIntent>& Intent() const { return intent; }

    // Keeps the intent, then runs the loading hooks: OnScreenLoading, the load, then OnScreenLoaded or, when the
    // load failed, OnScreenLoadFailed (neither when it was cancelled or the screen is gone).
    Engine::Task<void> SetIntent(std::shared_ptr<TIntent> value) {
        intent = std::move(value);
        OnScreenLoading();
        const Engine::ObjectHandle<UIScreenWithoutIntent> self(this);
        const Engine::Task<bool> load = LoadScreenAsync();
        try {
            co_await load;
        } catch (const Engine::OperationCanceledException&) {
            co_return;
        } catch (...) {
        }
        if (!self)
            co_return;
        if (load.IsFaulted())
            OnScreenLoadFailed();
        else
            OnScreenLoaded();
    }

    // The name of another template to build for this intent, asked of the template before the screen is
    // created; none builds the screen's own.
    virtual std::optional<std::string> ScreenPrefabOverride(const TIntent* pushed) const {
        (void)pushed;
        return std::nullopt;
    }

protected:
    virtual Engine::Task<bool> LoadScreenAsync() { co_return true; }
    virtual void OnScreenLoading() {}
    virtual void OnScreenLoadFailed() {}
    virtual void OnScreenLoaded() {}

private:
    std::shared_ptr<TIntent> intent;
};

} // namespace Velmora::UI
