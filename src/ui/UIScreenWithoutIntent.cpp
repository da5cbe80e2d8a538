/*
 * Runs a screen's open and close animations and passes its close requests to the navigation. Both
 * animations set an animator trigger and then poll the state until it is reached, the screen is
 * gone or, when closing, time runs out.
 */
#include "ui/UIScreenWithoutIntent.h"

#include <fmt/format.h>

#include "engine/Clock.h"
#include "engine/Delay.h"
#include "engine/FireAndForget.h"
#include "engine/Log.h"
#include "ui/INavigation.h"

namespace Velmora::UI {
namespace {

constexpr int PollMilliseconds = 100;
// Beyond the close state's own length: a template whose animator never reaches "Off" must not hold the stack.
constexpr double CloseWaitMarginSeconds = 1;

} // namespace

UIScreenWithoutIntent::~UIScreenWithoutIntent() {
    // An answer already given stands; otherwise whoever awaits the close task sees it cancelled.
    // Cancelling the token then ends a pending poll delay.
    closeTCS.TrySetCanceled();
    destroyed.Cancel();
}

Engine::Task<void> UIScreenWithoutIntent::StartOpenAnimation() {
    animator = GetComponent<Engine::Animator>();
    if (!animator)
        co_return;
    animator->SetTrigger(AnimatorTriggerOpen);
    const Engine::ObjectHandle<UIScreenWithoutIntent> self(this);
    // The screen may be destroyed during the delay, so self is tested before any member is
    // touched.
    while (self && animator && !CloseTask().IsCompleted()) {
        const int32_t state = animator->CurrentStateInfo().ShortNameHash;
        // The close state ends the wait as well, since a screen can start closing before it ever
        // reaches idle.
        if (state == AnimatorStateIdle || state == AnimatorStateClose)
            co_return;
        co_await Engine::Delay(PollMilliseconds, destroyed.Token());
    }
}

Engine::Task<void> UIScreenWithoutIntent::StartCloseAnimation() {
    // The animator is looked up when the open animation starts; while it is unset, closing
    // finishes at once.
    if (!animator)
        co_return;
    animator->SetTrigger(AnimatorTriggerClose);
    const Engine::ObjectHandle<UIScreenWithoutIntent> self(this);
    const double start = Engine::Clock::RealtimeSinceStartup();
    while (self && animator) {
        const Engine::AnimatorStateInfo state = animator->CurrentStateInfo();
        if (state.ShortNameHash == AnimatorStateOff)
            co_return;
        // The limit follows the state seen at this poll but is measured from the start of closing:
        // a state 0.5 s long allows 1.5 s in all.
        const double limit = state.Length + CloseWaitMarginSeconds;
        if (Engine::Clock::RealtimeSinceStartup() - start >= limit) {
            Engine::Log::Error(fmt::format("Screen '{}' did not reach the animator state 'Off' within {} s of closing",
                                           Object().Name, limit));
            co_return;
        }
        co_await Engine::Delay(PollMilliseconds, destroyed.Token());
    }
}

Engine::Task<void> UIScreenWithoutIntent::SkipOpenAnimation() { co_return; }

// Only asks the navigation to pop, without waiting for it; a screen with no navigation stays open.
void UIScreenWithoutIntent::Close() {
    if (Navigation)
        Engine::FireAndForget(Navigation->Pop(true));
}

void UIScreenWithoutIntent::OnAndroidBackPressed() {
    if (AndroidBackClosesScreen)
        Close();
}

} // namespace Velmora::UI
