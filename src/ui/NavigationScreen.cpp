/*
 * Runs a stack of screens whose entries change at once while their animations finish later. A push
 * suspends the old top, places and wires the new screen, puts it on the stack and then starts its
 * animation; a pop removes the entry first, then closes and destroys the screen. Since several of
 * these coroutines can overlap, code after a co_await tests its object handles again before using
 * them. Input locks are held by key, apart from the stack, and the back key is ignored while one
 * is held.
 */
#include "ui/NavigationScreen.h"

#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/FireAndForget.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/OperationCanceledException.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "platform/base/TypeName.h"
#include "platform/core/SDK.h"
#include "platform/native/NativePopups.h"
#include "ui/DormantScreen.h"
#include "ui/LocalizationUtils.h"

namespace Velmora::UI {
namespace {

// The lock every animated pop holds; other parts of the game hold keys of their own.
const std::string AnimationLockKey = "ui";

void LogPopFailure(std::string_view message, std::string_view trace) {
    Engine::Log::Error("NavigationScreen::PopInternal exception: " + std::string(message) + "\n" + std::string(trace));
}

// The coroutine owns a share of the intent, because the dialog may stay open long after the caller
// has returned and the actions are read only afterwards.
Engine::Task<bool> ShowNativePopup(std::shared_ptr<SimplePopupIntent> popupIntent) {
    const SimplePopupIntent& intent = *popupIntent;
    if (intent.ScreenShownEvent)
        SDK::Analytics().LogScreenShown(*intent.ScreenShownEvent);
    std::string title = LocalizationUtils::GetLocalizedText(intent.TitleKey, intent.Title);
    std::string message = LocalizationUtils::GetLocalizedText(intent.MessageKey, intent.Message);
    std::string yes = LocalizationUtils::GetLocalizedText(intent.YesButtonTextKey, intent.YesButtonText);
    std::string no = LocalizationUtils::GetLocalizedText(intent.NoButtonTextKey, intent.NoButtonText);
    if (intent.HasNoButton) {
        // The matching action runs before the answer is returned, so whoever awaits this task
        // continues after the action's effects.
        const bool answer =
            co_await NativePopups::ShowPopup(std::move(title), std::move(message), std::move(yes), std::move(no));
        const std::function<void()>& action = answer ? intent.YesButtonAction : intent.NoButtonAction;
        if (action)
            action();
        co_return answer;
    }
    const bool answer = co_await NativePopups::ShowPopup(std::move(title), std::move(message), std::move(yes));
    // The one button is Yes however the dialog was closed.
    if (intent.YesButtonAction)
        intent.YesButtonAction();
    co_return answer;
}

} // namespace

UIScreenWithoutIntent& NavigationScreen::PushScreen(const ScreenRequest& request, bool animated) {
    DormantScreen built(request, ScreenPrefabProvider(), ScreenFactory());
    return PushBuilt(built, request, animated);
}

UIScreenWithoutIntent& NavigationScreen::PushBuilt(DormantScreen& built, const ScreenRequest& request, bool animated) {
    // An entry can be null when its screen was destroyed without being popped; such an entry is
    // covered without any notice.
    if (!navigationStack.empty() && navigationStack.back()) {
        UIScreenWithoutIntent& top = *navigationStack.back();
        top.OnSuspend();
        ScreenSuspended.Raise(top);
    }
    UIScreenWithoutIntent& screen = built.Place(Content ? *Content : Object());
    // Parent and Navigation are set before ScreenPushed is raised, so its listeners already see a
    // connected screen.
    screen.Parent = this;
    screen.Navigation = Engine::ObjectHandle<INavigation>(this);
    ScreenPushed.Raise(screen);
    if (UseSortingOverrides)
        GiveOwnSortingOrder(screen);
    // The screen has to be on the stack before DisableScreensBehind starts, because that counts
    // the entries and later compares the top with this screen.
    navigationStack.emplace_back(screen);

    const Engine::Task<void> animation = animated ? screen.StartOpenAnimation() : screen.SkipOpenAnimation();
    Engine::FireAndForget(DisableScreensBehind(screen, animation));
    request.SetIntent(screen);
    // Asked for only after the intent is set, so the event can depend on it.
    if (const std::optional<Event> shown = screen.ScreenShownEvent())
        SDK::Analytics().LogScreenShown(*shown);
    return screen;
}

void NavigationScreen::GiveOwnSortingOrder(UIScreenWithoutIntent& screen) const {
    Engine::GameObject& object = screen.Object();
    // An object that already has a raycaster gets no components added, which is why the canvas is
    // looked up afresh below.
    if (!object.GetComponent<Engine::UI::GraphicRaycaster>()) {
        if (!object.GetComponent<Engine::UI::RectTransform>())
            object.AddComponent<Engine::UI::RectTransform>();
        if (!object.GetComponent<Engine::UI::Canvas>())
            object.AddComponent<Engine::UI::Canvas>();
        object.AddComponent<Engine::UI::GraphicRaycaster>();
    }
    if (auto* canvas = object.GetComponent<Engine::UI::Canvas>()) {
        canvas->OverrideSorting = true;
        // This runs before the screen joins the stack, hence the + 1. With a start of 0 and an
        // increment of 100, the first screen gets 100 and the second 200.
        canvas->SortingOrder =
            StartingSortingOrder + SortingOrderIncrement * static_cast<int32_t>(navigationStack.size() + 1);
    }
}

UIScreenWithoutIntent& NavigationScreen::ReplaceScreen(const ScreenRequest& request) {
    DormantScreen built(request, ScreenPrefabProvider(), ScreenFactory());
    // The old top leaves the stack before PushBuilt runs, so the new screen takes its place. The
    // screen below is not resumed in between, as it is covered again at once.
    Engine::FireAndForget(PopInternal(false));
    return PushBuilt(built, request, true);
}

// The request is taken by value because it is used again after the close animation, when the
// caller's own may be gone.
Engine::Task<INavigation::ScreenHandle>
NavigationScreen::NavigateToScreen(ScreenRequest request, bool pushWithOpenAnimation, bool popWithCloseAnimation) {
    // Built before the pop, so a template that cannot be built fails the task while the current
    // screen is still open.
    DormantScreen built(request, ScreenPrefabProvider(), ScreenFactory());
    const Engine::ObjectHandle<NavigationScreen> self(this);
    co_await PopInternal(popWithCloseAnimation);
    if (!self)
        throw std::runtime_error("The navigation was destroyed before the screen was pushed");
    co_return ScreenHandle(PushBuilt(built, request, pushWithOpenAnimation));
}

Engine::Task<void> NavigationScreen::Pop(bool animated) {
    const Engine::ObjectHandle<NavigationScreen> self(this);
    co_await PopInternal(animated);
    // The screen below resumes only after the closed one has animated out and been destroyed, and
    // only if the navigation itself survived that wait.
    if (self)
        ResumeLastScreen();
}

void NavigationScreen::PopToScreen(std::function<bool(const UIScreenWithoutIntent&)> isTarget, bool animated) {
    // The pops are not awaited: each shortens the stack before its first wait, so the loop ends
    // and the close animations overlap. Null entries on top are popped without asking isTarget,
    // and the bottom entry stays even if nothing matches. With four screens and the second as
    // target, two are popped.
    while (navigationStack.size() > 1 && !(navigationStack.back() && isTarget(*navigationStack.back())))
        Engine::FireAndForget(PopInternal(animated));
    ResumeLastScreen();
}

void NavigationScreen::PopToRoot(bool animated) {
    // A target that never matches leaves the size test as the only stop, so just the bottom screen
    // remains.
    PopToScreen([](const UIScreenWithoutIntent&) { return false; }, animated);
}

void NavigationScreen::PopEverything(bool animated) {
    PopToRoot(animated);
    Engine::FireAndForget(Pop(true));
}

Engine::Task<void> NavigationScreen::PopInternal(bool animated) {
    if (navigationStack.empty())
        co_return;
    const Engine::ObjectHandle<NavigationScreen> self(this);
    ScreenHandle screen;
    bool locked = false;
    try {
        // Must come before the pop: SetHiddenScreensEnabled starts below the top entry, which is
        // still the closing screen. The screens under it are then visible while it animates out.
        if (DisableHiddenScreens)
            SetHiddenScreensEnabled(true);
        screen = navigationStack.back();
        navigationStack.pop_back();
        if (screen) {
            screen->OnClose();
            // Tested again because OnClose may have destroyed the screen.
            if (animated && screen) {
                DisableInput(AnimationLockKey);
                locked = true;
                // The input lock reaches only the raycaster of the stack's canvas; a screen with a
                // raycaster of its own would still take touches while closing.
                if (auto* own = screen->GetComponent<Engine::UI::GraphicRaycaster>())
                    own->SetEnabled(false);
                co_await screen->StartCloseAnimation();
            }
        }
    } catch (const Engine::OperationCanceledException&) {
        // The screen was destroyed while it animated out.
    } catch (const std::exception& error) {
        LogPopFailure(error.what(), TypeName(typeid(error)));
    } catch (...) {
        LogPopFailure("unknown error", "");
    }
    // Released on every path, so no screen can leave input locked or its closer waiting.
    if (locked && self)
        EnableInput(AnimationLockKey);
    if (screen) {
        // Completed before the object is destroyed, and after a failed close too, so code awaiting
        // CloseTask gets its result.
        screen->CompleteCloseTask();
        screen->Object().Destroy();
    }
}

void NavigationScreen::ResumeLastScreen() {
    if (navigationStack.empty() || !navigationStack.back())
        return;
    UIScreenWithoutIntent& top = *navigationStack.back();
    top.OnResume();
    ScreenResumed.Raise(top);
}

Engine::Task<void> NavigationScreen::DisableScreensBehind(ScreenHandle screen, Engine::Task<void> animation) {
    // A transparent screen hides nothing, and with fewer than two entries there is nothing behind
    // it.
    if (!DisableHiddenScreens || screen->Transparent || navigationStack.size() < 2)
        co_return;
    const Engine::ObjectHandle<NavigationScreen> self(this);
    co_await animation;
    // A screen popped (or covered) meanwhile covers nothing any more.
    if (!self || !screen || navigationStack.empty() || !(navigationStack.back() == screen))
        co_return;
    if (FinishAnimationsOnDisabledScreens)
        FinishAnimations(screen->Object());
    SetHiddenScreensEnabled(false);
}

void NavigationScreen::SetHiddenScreensEnabled(bool enabled) {
    // The decrement inside the condition skips the top: with four entries the loop visits indexes
    // 2, 1 and 0, and with none or one it does not run.
    for (size_t i = navigationStack.size(); i-- > 1;) {
        UIScreenWithoutIntent* screen = navigationStack[i - 1].Get();
        if (!screen)
            continue;
        screen->Object().SetActive(enabled);
        // The opaque screen hides those further down, so their state is left alone.
        if (!screen->Transparent)
            return;
    }
}

void NavigationScreen::FinishAnimations(Engine::GameObject& object) {
    for (Engine::Animator* animator : object.GetComponentsInChildren<Engine::Animator>()) {
        const Engine::AnimatorStateInfo state = animator->CurrentStateInfo();
        // Advances by the time that is left: a 2 second clip at 0.25 moves on by 1.5 seconds.
        if (!state.Loop && state.NormalizedTime < 1)
            animator->Advance(state.Length * (1 - state.NormalizedTime));
    }
    for (Engine::Animation* animation : object.GetComponentsInChildren<Engine::Animation>()) {
        for (Engine::Animation::ClipState& clip : animation->States())
            if (clip.Enabled && clip.Length() > 0)
                clip.SetNormalizedTime(1);
        // One sample after all the clips are set puts their end pose on the object.
        animation->Sample();
    }
}

void NavigationScreen::Awake() {
    // Without a canvas above, or a raycaster on it, raycaster stays null and a lock shows only in
    // UIBlocker and InputEnabled.
    if (auto* canvas = GetComponentInParent<Engine::UI::Canvas>(true))
        raycaster = canvas->GetComponent<Engine::UI::GraphicRaycaster>();
}

void NavigationScreen::DisableInput(const std::string& key) {
    // Keys form a set, not a count: taking the same key twice still needs just one EnableInput.
    inputDisableKeys.insert(key);
    if (inputDisableKeys.size() == 1 && DisableInputUponAnimations) {
        if (raycaster)
            raycaster->SetEnabled(false);
        if (UIBlocker)
            UIBlocker->SetActive(true);
    }
}

void NavigationScreen::EnableInput(const std::string& key) {
    inputDisableKeys.erase(key);
    // Input returns when the last key goes. If "ui" and another key are held, releasing "ui"
    // changes nothing yet.
    if (inputDisableKeys.empty() && DisableInputUponAnimations) {
        if (raycaster)
            raycaster->SetEnabled(true);
        if (UIBlocker)
            UIBlocker->SetActive(false);
    }
}

void NavigationScreen::Update() {
    if (HandleAndroidBackButton && Engine::Input::GetKeyDown(Engine::KeyCode::Escape))
        OnAndroidBackPressed();
}

void NavigationScreen::OnAndroidBackPressed() {
    if (InputEnabled() && !navigationStack.empty() && navigationStack.back())
        navigationStack.back()->OnAndroidBackPressed();
}

Engine::Task<bool> NavigationScreen::ShowPopupScreen(const ScreenRequest& request,
                                                     std::shared_ptr<SimplePopupIntent> popupIntent,
                                                     bool forceNativePopup) {
    // The native dialog never touches the stack. The other route returns the pushed screen's close
    // task, which PopInternal completes.
    if (UseNativePopups || forceNativePopup)
        return ShowNativePopup(std::move(popupIntent));
    return PushScreen(request, true).CloseTask();
}

} // namespace Velmora::UI
