#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/ObjectHandle.h"
#include "engine/Task.h"
#include "ui/ScreenRequest.h"
#include "ui/SimplePopupIntent.h"
#include "ui/UIScreenWithoutIntent.h"

namespace Velmora::UI {

// The screen stack as the rest of the game sees it. The typed operations are the ones to call; each hands the
// stack an untyped ScreenRequest.
class INavigation {
public:
    using ScreenHandle = Engine::ObjectHandle<UIScreenWithoutIntent>;

    virtual ~INavigation() = default;

    Engine::CallbackList<UIScreenWithoutIntent&> ScreenSuspended;
    Engine::CallbackList<UIScreenWithoutIntent&> ScreenResumed;
    Engine::CallbackList<UIScreenWithoutIntent&> ScreenPushed;

    // Creates the screen on top and gives it at once; its open animation and its loading go on. Throws, having
    // changed nothing, when the screen type has no template or the template no such screen.
    template <ScreenType TScreen>
    TScreen& Push(std::shared_ptr<IntentOf<TScreen>> intent, bool animated = true) {
        return static_cast<TScreen&>(PushScreen(ScreenRequest::For<TScreen>(std::move(intent)), animated));
    }
    template <ScreenType TScreen>
    TScreen& Push(bool animated = true) {
        return Push<TScreen>(nullptr, animated);
    }
    // Takes the top screen away without animation, then pushes.
    template <ScreenType TScreen>
    TScreen& Replace(std::shared_ptr<IntentOf<TScreen>> intent = nullptr) {
        return static_cast<TScreen&>(ReplaceScreen(ScreenRequest::For<TScreen>(std::move(intent))));
    }
    // Pops the top screen, waits until it is gone, then pushes; nothing is resumed in between.
    template <ScreenType TScreen>
    Engine::Task<Engine::ObjectHandle<TScreen>> NavigateTo(std::shared_ptr<IntentOf<TScreen>> intent,
                                                           bool pushWithOpenAnimation = true,
                                                           bool popWithCloseAnimation = true) {
        const ScreenHandle screen = co_await NavigateToScreen(ScreenRequest::For<TScreen>(std::move(intent)),
                                                              pushWithOpenAnimation, popWithCloseAnimation);
        co_return Engine::ObjectHandle<TScreen>(static_cast<TScreen*>(screen.Get()));
    }
    template <ScreenType TScreen>
    Engine::Task<Engine::ObjectHandle<TScreen>> NavigateTo(bool pushWithOpenAnimation = true,
                                                           bool popWithCloseAnimation = true) {
        return NavigateTo<TScreen>(nullptr, pushWithOpenAnimation, popWithCloseAnimation);
    }

    // The top screen leaves the stack before Pop returns; the task completes once it has animated out, been
    // destroyed and the new top resumed. Never fails.
    virtual Engine::Task<void> Pop(bool animated) = 0;
    // Pops down to the first TScreen from the top (or the bottom screen) without waiting, then resumes the top.
    template <ScreenType TScreen>
    void PopTo(bool animated) {
        PopToScreen([](const UIScreenWithoutIntent& screen) { return dynamic_cast<const TScreen*>(&screen); },
                    animated);
    }
    virtual void PopToRoot(bool animated) = 0;
    // The stack ends empty; the root always leaves with its close animation.
    virtual void PopEverything(bool animated) = 0;

    // A yes/no popup's answer: true for Yes (or the single button), false for No.
    template <ScreenType TScreen>
    requires std::is_same_v<IntentOf<TScreen>, SimplePopupIntent> Engine::Task<bool>
    ShowPopup(std::shared_ptr<SimplePopupIntent> popupIntent, bool forceNativePopup = false) {
        if (!popupIntent)
            popupIntent = std::make_shared<SimplePopupIntent>();
        return ShowPopupScreen(ScreenRequest::For<TScreen>(popupIntent), popupIntent, forceNativePopup);
    }

    // Bottom first.
    virtual const std::vector<ScreenHandle>& Stack() const = 0;

    // Pointer input is locked while any key is held; the keys form a set.
    virtual void DisableInput(const std::string& key) = 0;
    virtual void EnableInput(const std::string& key) = 0;

    // How handles tell whether the stack still lives.
    virtual std::weak_ptr<const void> Life() const = 0;

protected:
    virtual UIScreenWithoutIntent& PushScreen(const ScreenRequest& request, bool animated) = 0;
    virtual UIScreenWithoutIntent& ReplaceScreen(const ScreenRequest& request) = 0;
    virtual Engine::Task<ScreenHandle> NavigateToScreen(ScreenRequest request, bool pushWithOpenAnimation,
                                                        bool popWithCloseAnimation) = 0;
    virtual void PopToScreen(std::function<bool(const UIScreenWithoutIntent&)> isTarget, bool animated) = 0;
    virtual Engine::Task<bool> ShowPopupScreen(const ScreenRequest& request,
                                               std::shared_ptr<SimplePopupIntent> popupIntent,
                                               bool forceNativePopup) = 0;
};

} // namespace Velmora::UI
