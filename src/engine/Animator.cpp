/*
 * Runs a state machine whose states each may play a clip. Enabling picks the first state, and
 * every tick then advances the time, takes at most one transition and samples the clip of the
 * state it ends in. Ticks and direct plays both change state through SwitchTo, which pairs exit
 * and enter callbacks. The current state is a pointer into the animator's own controller, so the
 * list of states must not be changed once one is entered.
 */
#include "engine/Animator.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace Engine {
namespace {

// Sums of frame deltas drift; without the margin a clip that ends exactly on a frame would leave a frame late.
constexpr double ExitMargin = 1e-9;

// Behaviours are held by unique_ptr, so states can't be copied whole: each behaviour is cloned,
// while the immutable clips are shared between the copies.
AnimatorController CopyOf(const AnimatorController& original) {
    AnimatorController copy;
    copy.DefaultState = original.DefaultState;
    for (const AnimatorState& state : original.States) {
        AnimatorState& added = copy.States.emplace_back();
        added.Name = state.Name;
        added.Clip = state.Clip;
        added.Transitions = state.Transitions;
        for (const auto& behaviour : state.Behaviours)
            added.Behaviours.push_back(behaviour->Clone());
    }
    return copy;
}

} // namespace

Animator::Animator(AnimatorController controller) : controller(std::move(controller)) {
    if (!this->controller.DefaultState.empty() && !FindState(this->controller.DefaultState))
        Log::Error(fmt::format("Animator default state '{}' does not exist", this->controller.DefaultState));
    for (const AnimatorState& state : this->controller.States)
        for (const AnimatorTransition& transition : state.Transitions)
            if (!FindState(transition.To))
                Log::Error(fmt::format("Animator transition from '{}' leads to the unknown state '{}'", state.Name,
                                       transition.To));
}

// The current state, time, triggers and integers start afresh. Copying the current pointer would
// leave it aimed at a state inside the other animator's controller.
Animator::Animator(const Animator& other)
    : Component(other), Speed(other.Speed), controller(CopyOf(other.controller)) {}

std::unique_ptr<Component> Animator::Clone() const { return std::unique_ptr<Animator>(new Animator(*this)); }

int32_t Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a: stable across runs and platforms, so hashes may be kept in constants.
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

void Animator::SetTrigger(int32_t hash) { triggers.insert(hash); }

void Animator::ResetTrigger(int32_t hash) { triggers.erase(hash); }

void Animator::SetInteger(int32_t hash, int32_t value) { integers[hash] = value; }

int32_t Animator::GetInteger(int32_t hash) const {
    const auto found = integers.find(hash);
    return found == integers.end() ? 0 : found->second;
}

void Animator::Play(std::string_view state, double normalizedTime) {
    const AnimatorState* target = FindState(state);
    if (!target) {
        Log::Warning(fmt::format("Animator on '{}' has no state '{}'", Name(), state));
        return;
    }
    // Turns the fraction into seconds: 0.25 of a 2 second clip starts at 0.5. A state without a
    // clip starts at 0.
    SwitchTo(*target, normalizedTime * (target->Clip ? target->Clip->Length : 0));
}

AnimatorStateInfo Animator::CurrentStateInfo() const {
    if (!current)
        return {};
    const double played = PlayedFraction();
    const bool loop = current->Clip && current->Clip->Loop;
    // A looping clip reports only the fraction of its present pass, so 2.25 passes read as 0.25;
    // others keep growing past 1.
    return {current->Name, StringToHash(current->Name), loop ? played - std::floor(played) : played, Length(), loop};
}

void Animator::Advance(double deltaSeconds) {
    if (!IsActiveAndEnabled() || Object().IsDestroying() || !current)
        return;
    // The flag is cleared before the callbacks run, so a behaviour that calls Play while being
    // entered gets its exit reported.
    if (std::exchange(enterPending, false))
        NotifyEnter();
    seconds += deltaSeconds * Speed;
    for (const AnimatorTransition& transition : current->Transitions) {
        if (!CanTake(transition))
            continue;
        // Consumed before the switch, so a trigger that an exit or enter callback sets again
        // survives for a later tick.
        if (!transition.Trigger.empty())
            triggers.erase(StringToHash(transition.Trigger));
        // CanTake has already found the target, so the pointer isn't null. The new state starts at
        // 0; time beyond the exit point isn't carried over.
        SwitchTo(*FindState(transition.To), 0);
        // Stopping here limits a tick to one transition and ends the walk over the list of the
        // state just left.
        break;
    }
    // Reads current again, because the transition or a callback may have changed it. A looping
    // clip of 2 seconds at 2.5 is sampled at 0.5; a length of 0 skips fmod, which would give NaN.
    if (const AnimationClip* clip = current->Clip.get())
        clip->Sample(Object(), clip->Loop && clip->Length > 0 ? std::fmod(seconds, clip->Length) : seconds);
}

void Animator::OnEnable() {
    // Enabling again keeps the state and time reached before.
    if (current || controller.States.empty())
        return;
    const AnimatorState* initial = FindState(controller.DefaultState);
    // An empty or unknown default name falls back to the first state, which exists because an
    // empty list returned above.
    current = initial ? initial : &controller.States.front();
    enterPending = true;
}

void Animator::LateUpdate() { Advance(Clock::DeltaTime()); }

const AnimatorState* Animator::FindState(std::string_view name) const {
    for (const AnimatorState& state : controller.States)
        if (state.Name == name)
            return &state;
    return nullptr;
}

// Conditions are joined by "and", and one that isn't set counts as met. An unknown target is
// refused here, which Advance relies on when it dereferences the result of FindState.
bool Animator::CanTake(const AnimatorTransition& transition) const {
    if (!FindState(transition.To))
        return false;
    if (!transition.Trigger.empty() && !triggers.contains(StringToHash(transition.Trigger)))
        return false;
    if (transition.Integer && GetInteger(transition.Integer->Parameter) != transition.Integer->Value)
        return false;
    return !transition.ExitTime || PlayedFraction() + ExitMargin >= *transition.ExitTime;
}

double Animator::PlayedFraction() const {
    const double length = Length();
    // No length counts as fully played, so an exit time of up to 1 holds at once and nothing is
    // divided by zero.
    return length > 0 ? seconds / length : 1;
}

double Animator::Length() const { return current && current->Clip ? current->Clip->Length : 0; }

void Animator::SwitchTo(const AnimatorState& state, double startSeconds) {
    // A state left before its enter callbacks ran is not reported as left either.
    if (current && !std::exchange(enterPending, false)) {
        // Taken before current and seconds change, so exit callbacks see how far the old state
        // got. Switching to the state already playing also reports an exit and an enter, and
        // restarts it.
        const AnimatorStateInfo left = CurrentStateInfo();
        for (const auto& behaviour : current->Behaviours)
            behaviour->OnStateExit(*this, left);
    }
    current = &state;
    seconds = startSeconds;
    NotifyEnter();
}

void Animator::NotifyEnter() {
    const AnimatorStateInfo entered = CurrentStateInfo();
    for (const auto& behaviour : current->Behaviours)
        behaviour->OnStateEnter(*this, entered);
}

} // namespace Engine
