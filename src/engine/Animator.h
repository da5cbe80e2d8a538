#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/AnimatorStateInfo.h"
#include "engine/Component.h"

namespace Engine {

// Runs a state machine of clips on its object. It stands in its default state from when it is first enabled; the
// enter callbacks of that state run at its first tick, once every component beside it has woken up. It ticks once
// a frame, in LateUpdate, on the frame's game delta: the current state's time advances, the first transition that
// can be taken switches states, and the clip of the state it stands in poses the object. Parameters set between
// ticks (triggers, integers) take effect at the next tick. While its object is inactive it stands still and keeps
// its state and parameters, so an object shown again looks as it was left.
class Animator : public Component {
public:
    explicit Animator(AnimatorController controller);

    // The hash by which states and parameters are also known.
    static int32_t StringToHash(std::string_view name);

    // Multiplies the time the animator advances by.
    double Speed = 1;

    // A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int32_t hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int32_t hash);
    // Integers read 0 until set.
    void SetInteger(std::string_view name, int32_t value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int32_t hash, int32_t value);
    int32_t GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int32_t GetInteger(int32_t hash) const;

    // Switches to the state at once (leaving the current one), at the given normalised time; an unknown state is
    // refused with a log line.
    void Play(std::string_view state, double normalizedTime = 0);

    AnimatorStateInfo CurrentStateInfo() const;

    // One tick of this many seconds (scaled by Speed), outside the frame's own; nothing while inactive or once
    // its object is destroyed.
    void Advance(double seconds);

    // The behaviours of type T on any of its states.
    template <class T>
    std::vector<T*> GetBehaviours() const;

protected:
    void OnEnable() override;
    void LateUpdate() override;
    std::unique_ptr<Component> Clone() const override;

private:
    Animator(const Animator& other);

    const AnimatorState* FindState(std::string_view name) const;
    bool CanTake(const AnimatorTransition& transition) const;
    // Unwrapped: counts the passes of a looping clip.
    double PlayedFraction() const;
    double Length() const;
    void SwitchTo(const AnimatorState& state, double seconds);
    void NotifyEnter();

    AnimatorController controller;
    const AnimatorState* current = nullptr;
    double seconds = 0;
    bool enterPending = false;
    std::unordered_set<int32_t> triggers;
    std::unordered_map<int32_t, int32_t> integers;
};

template <class T>
std::vector<T*> Animator::GetBehaviours() const {
    std::vector<T*> found;
    for (const AnimatorState& state : controller.States)
        for (const auto& behaviour : state.Behaviours)
            if (auto* match = dynamic_cast<T*>(behaviour.get()))
                found.push_back(match);
    return found;
}

} // namespace Engine
