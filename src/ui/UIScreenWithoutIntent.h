#pragma once

#include <cstdint>
#include <optional>

#include "engine/Animator.h"
#include "engine/CancellationToken.h"
#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/Task.h"
#include "engine/TaskCompletionSource.h"
#include "platform/analytics/Event.h"

namespace Velmora::UI {

class INavigation;

// The base of every screen: a component on the root of an object tree built from a template when the screen is
// opened and destroyed when it is closed. A screen closes itself through its Navigation, never by destroying
// itself.
class UIScreenWithoutIntent : public Engine::Component {
public:
    // Destroyed without being popped (the scene went away): CloseTask ends cancelled, so nobody waits for ever,
    // and the animation polls end with the screen.
    ~UIScreenWithoutIntent() override;

    // Set on the template: the screen leaves part of the view uncovered, so the screens below stay active.
    bool Transparent = false;
    bool AndroidBackClosesScreen = true;

    static inline const int32_t AnimatorTriggerOpen = Engine::Animator::StringToHash("Open");
    static inline const int32_t AnimatorTriggerClose = Engine::Animator::StringToHash("Close");
    static inline const int32_t AnimatorStateIdle = Engine::Animator::StringToHash("Idle");
    static inline const int32_t AnimatorStateClose = Engine::Animator::StringToHash("Close");
    static inline const int32_t AnimatorStateOff = Engine::Animator::StringToHash("Off");

    // Another screen lies on top of this one.
    bool IsSuspended() const { return isSuspended; }

    // The screen that created this one (the navigation, or a tab-bar screen for its tabs) and the stack through
    // which it opens further screens; both set at creation.
    Engine::ObjectHandle<UIScreenWithoutIntent> Parent;
    Engine::ObjectHandle<INavigation> Navigation;

    // Completes with closeTaskResult once the screen has been popped and has animated out.
    Engine::Task<bool> CloseTask() const { return closeTCS.Task(); }
    // A second completion has no effect.
    void CompleteCloseTask() { closeTCS.TrySetResult(closeTaskResult); }

    // Called when the screen has just left the stack, before its close animation.
    virtual void OnClose() {}
    virtual void OnResume() { isSuspended = false; }
    virtual void OnSuspend() { isSuspended = true; }
    // Triggers "Open" and ends once the animator stands in "Idle" or "Close" (or the screen was closed).
    virtual Engine::Task<void> StartOpenAnimation();
    // Triggers "Close" and ends once the animator stands in "Off"; at once for a screen whose open animation
    // never ran. The wait gives up (with a log line) after the current state's length plus one second.
    virtual Engine::Task<void> StartCloseAnimation();
    virtual Engine::Task<void> SkipOpenAnimation();
    // Pops the top screen, which is this one when it is on top.
    virtual void Close();
    virtual void OnAndroidBackPressed();
    // Logged as the screen shown when the screen is pushed.
    virtual std::optional<Event> ScreenShownEvent() const { return std::nullopt; }

protected:
    // Popups set it from the button pressed.
    bool closeTaskResult = false;

private:
    bool isSuspended = false;
    // Looked up when the open animation starts; unset for a screen pushed without one.
    Engine::ObjectHandle<Engine::Animator> animator;
    Engine::TaskCompletionSource<bool> closeTCS;
    Engine::CancellationTokenSource destroyed;
};

} // namespace Velmora::UI
