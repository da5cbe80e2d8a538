#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ObjectHandle.h"
#include "engine/Task.h"
#include "engine/ui/GraphicRaycaster.h"
#include "ui/INavigation.h"
#include "ui/ScreenHost.h"
#include "ui/UIScreenWithoutIntent.h"

namespace Engine {
class GameObject;
}

namespace Velmora::UI {

class DormantScreen;

// The screen stack. It builds each screen from its type's template under Content, suspends the screen below,
// plays the open and close animations, hands the screen its intent, locks pointer input while a screen animates
// out, deactivates screens that an opaque screen covers and routes the back key to the top screen. It is never
// on a stack itself.
class NavigationScreen : public UIScreenWithoutIntent, public INavigation, public ScreenHost {
public:
    // Where screens are created; this object when unset.
    Engine::ObjectHandle<Engine::GameObject> Content;
    // Deactivate the screens that an opaque top screen covers, once its open animation has ended.
    bool DisableHiddenScreens = false;
    // Before covered screens are deactivated, jump the animations of the top screen to their end.
    bool FinishAnimationsOnDisabledScreens = false;
    // Give each screen its own canvas drawing order, above the one below.
    bool UseSortingOverrides = false;
    bool UseNativePopups = false;
    // A held input lock switches pointer input off.
    bool DisableInputUponAnimations = true;
    // Poll the back key every frame.
    bool HandleAndroidBackButton = false;
    int32_t StartingSortingOrder = 0;
    int32_t SortingOrderIncrement = 100;
    // Shown while input is locked.
    Engine::ObjectHandle<Engine::GameObject> UIBlocker;

    Engine::Task<void> Pop(bool animated) override;
    void PopToRoot(bool animated) override;
    void PopEverything(bool animated) override;
    const std::vector<ScreenHandle>& Stack() const override { return navigationStack; }
    void DisableInput(const std::string& key) override;
    void EnableInput(const std::string& key) override;
    std::weak_ptr<const void> Life() const override { return Component::Life(); }

    // No lock key is held.
    bool InputEnabled() const { return inputDisableKeys.empty(); }
    // The top screen hears the back key while input is unlocked.
    void OnAndroidBackPressed() override;

    // Jumps every animator on the object and its active descendants that plays a clip without looping to the
    // clip's end, and every playing legacy animation clip to its end.
    static void FinishAnimations(Engine::GameObject& object);

protected:
    void Awake() override;
    void Update() override;

    UIScreenWithoutIntent& PushScreen(const ScreenRequest& request, bool animated) override;
    UIScreenWithoutIntent& ReplaceScreen(const ScreenRequest& request) override;
    Engine::Task<ScreenHandle> NavigateToScreen(ScreenRequest request, bool pushWithOpenAnimation,
                                                bool popWithCloseAnimation) override;
    void PopToScreen(std::function<bool(const UIScreenWithoutIntent&)> isTarget, bool animated) override;
    Engine::Task<bool> ShowPopupScreen(const ScreenRequest& request, std::shared_ptr<SimplePopupIntent> popupIntent,
                                       bool forceNativePopup) override;

private:
    // Pushes a screen already checked against its template, so the old top is suspended only once the push
    // cannot fail.
    UIScreenWithoutIntent& PushBuilt(DormantScreen& built, const ScreenRequest& request, bool animated);
    // Takes the top screen off the stack at once, then closes it; logs its failures and never fails itself.
    Engine::Task<void> PopInternal(bool animated);
    Engine::Task<void> DisableScreensBehind(ScreenHandle screen, Engine::Task<void> animation);
    void ResumeLastScreen();
    // From just below the top down to the nearest opaque screen, that one included.
    void SetHiddenScreensEnabled(bool enabled);

    void GiveOwnSortingOrder(UIScreenWithoutIntent& screen) const;

    // The raycaster of the canvas this stack is drawn on: off while input is locked.
    Engine::ObjectHandle<Engine::UI::GraphicRaycaster> raycaster;
    std::set<std::string> inputDisableKeys;
    std::vector<ScreenHandle> navigationStack;
};

} // namespace Velmora::UI
