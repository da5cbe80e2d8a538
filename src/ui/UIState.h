#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Delay.h"
#include "engine/FireAndForget.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "engine/Task.h"

namespace Velmora {

// One state of a UIState: the objects it shows, and the clips that bring it in and take it out.
struct UIStateState {
    std::vector<Engine::ObjectHandle<Engine::GameObject>> Objects;
    std::shared_ptr<const Engine::AnimationClip> InAnimation;
    std::shared_ptr<const Engine::AnimationClip> OutAnimation;
};

// Lets a newer switch tell an older one, still waiting on its out-clip, to skip its in-clip.
struct AnimationProcess {
    bool IsActive = false;
};

class UIStateBaseClassForCustomPropertyDrawer {};

// Switches a part of the interface among states by key: shows the key's objects and hides the other states'
// ones, or, with an animation component, plays the old state's out-clip and then the new state's in-clip.
// Kept by the component whose interface it switches.
template <class T>
class UIState : public UIStateBaseClassForCustomPropertyDrawer {
public:
    // Parallel lists.
    std::vector<T> keys;
    std::vector<UIStateState> values;

    // Switches to the state of key, unless it is the current one already; callback runs once the switch is
    // done. A key not in keys becomes the current key but shows nothing and never runs the callback.
    void SetState(const T& key, Engine::Animation* animation = nullptr, std::function<void()> callback = {}) {
        if (isInitialized && currentKey == key)
            return;
        isInitialized = true;
        const auto found = std::find(keys.begin(), keys.end(), key);
        if (found != keys.end() && static_cast<size_t>(found - keys.begin()) < values.size()) {
            animationComponent = animation;
            SwitchTo(values[static_cast<size_t>(found - keys.begin())], std::move(callback));
        }
        currentKey = key;
    }

    const T& CurrentKey() const { return currentKey; }

private:
    void SwitchTo(const UIStateState& state, std::function<void()> callback) {
        previousState = currentState;
        currentState = state;
        if (!animationComponent) {
            ShowOnly(state);
            if (callback)
                callback();
            return;
        }
        animationProcess->IsActive = false;
        animationProcess = std::make_shared<AnimationProcess>(AnimationProcess{true});
        Engine::FireAndForget(Animate(animationComponent, animationProcess, previousState.OutAnimation,
                                      currentState.InAnimation, std::move(callback)));
    }

    void ShowOnly(const UIStateState& state) const {
        for (const UIStateState& any : values)
            for (const auto& object : any.Objects)
                if (object) {
                    const bool shown =
                        std::find(state.Objects.begin(), state.Objects.end(), object) != state.Objects.end();
                    object->SetActive(shown);
                }
    }

    // Takes everything it needs by value: the state object may be gone when a wait ends.
    static Engine::Task<void> Animate(Engine::ObjectHandle<Engine::Animation> animation,
                                      std::shared_ptr<AnimationProcess> process,
                                      std::shared_ptr<const Engine::AnimationClip> out,
                                      std::shared_ptr<const Engine::AnimationClip> in, std::function<void()> callback) {
        if (out) {
            co_await Play(animation, out);
            if (!animation)
                co_return;
        }
        if (process->IsActive && in) {
            co_await Play(animation, in);
            if (!animation)
                co_return;
        }
        if (callback)
            callback();
    }

    // Waits the clip's length rounded up to whole seconds, and 10 ms more.
    static Engine::Task<void> Play(Engine::ObjectHandle<Engine::Animation> animation,
                                   std::shared_ptr<const Engine::AnimationClip> clip) {
        if (!animation->GetClip(clip->Name))
            animation->AddClip(clip, clip->Name);
        animation->Play(clip->Name);
        co_await Engine::Delay(static_cast<int>(std::ceil(clip->Length)) * 1000 + 10);
    }

    T currentKey{};
    UIStateState currentState;
    UIStateState previousState;
    Engine::ObjectHandle<Engine::Animation> animationComponent;
    std::shared_ptr<AnimationProcess> animationProcess = std::make_shared<AnimationProcess>();
    bool isInitialized = false;
};

} // namespace Velmora
