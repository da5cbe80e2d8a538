/*
 * Keeps a list of named clip states and poses the object from the enabled ones. Play and Stop only
 * change flags and times; the pose itself changes in LateUpdate, which advances time, or in
 * Sample, which does not. List order decides which clip poses last.
 */
#include "engine/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"

namespace Engine {
namespace {

template <class States>
auto FindByName(States& states, std::string_view name) {
    return std::find_if(states.begin(), states.end(), [&](const auto& state) { return state.Name == name; });
}

} // namespace

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip)
        return;
    // Replacing a clip keeps the state's place in the order, its time, its speed and whether it is
    // playing.
    if (ClipState* existing = State(name)) {
        existing->Clip = std::move(clip);
        return;
    }
    states.push_back({std::move(name), std::move(clip)});
}

std::shared_ptr<const AnimationClip> Animation::GetClip(std::string_view name) const {
    const auto found = FindByName(states, name);
    return found == states.end() ? nullptr : found->Clip;
}

// The pointer leads into the vector, so adding a clip under a new name can invalidate it.
Animation::ClipState* Animation::State(std::string_view name) {
    const auto found = FindByName(states, name);
    return found == states.end() ? nullptr : &*found;
}

bool Animation::Play(std::string_view name) {
    ClipState* played = State(name);
    if (!played)
        return false;
    for (ClipState& state : states) {
        // The played state is skipped so that a repeated Play does not rewind it.
        if (&state != played && state.Enabled) {
            state.Enabled = false;
            state.Time = 0;
        }
    }
    played->Enabled = true;
    return true;
}

bool Animation::Play() {
    if (!Clip)
        return false;
    // A state already held under this name is played as it is, even if it holds a different clip.
    if (!GetClip(Clip->Name))
        AddClip(Clip, Clip->Name);
    return Play(Clip->Name);
}

void Animation::Stop() {
    for (ClipState& state : states) {
        state.Enabled = false;
        state.Time = 0;
    }
}

bool Animation::IsPlaying() const {
    return std::any_of(states.begin(), states.end(), [](const auto& state) { return state.Enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
    return std::any_of(states.begin(), states.end(),
                       [&](const auto& state) { return state.Enabled && state.Name == name; });
}

void Animation::Sample() {
    for (const ClipState& state : states)
        if (state.Enabled)
            state.Clip->Sample(Object(), state.Time);
}

void Animation::Start() {
    if (PlayAutomatically)
        Play();
}

void Animation::LateUpdate() {
    // By index and posing last: a colour target that is posed may add clips.
    for (size_t i = 0; i < states.size(); ++i) {
        ClipState& state = states[i];
        if (!state.Enabled)
            continue;
        state.Time += Clock::DeltaTime() * state.Speed;
        // This copy keeps the clip alive while it poses: sampling may add clips, which can move
        // the states or replace this one's clip.
        const auto clip = state.Clip;
        double at = state.Time;
        if (clip->Loop) {
            // The state's time keeps growing and only the sampled time wraps: 2.5 in a clip of
            // length 1 poses at 0.5. The length test avoids fmod by zero, which yields NaN.
            at = clip->Length > 0 ? std::fmod(state.Time, clip->Length) : 0;
        } else if (state.Time >= clip->Length) {
            // An overshoot is cut to the exact end, so 1.03 in a clip of length 1 poses at 1. Time
            // returns to 0 for the next Play.
            at = clip->Length;
            state.Enabled = false;
            state.Time = 0;
        }
        clip->Sample(Object(), at);
    }
}

std::unique_ptr<Component> Animation::Clone() const {
    auto copy = std::make_unique<Animation>(*this);
    // The member copy brings over flags and times, so the clone is stopped and rewound; the clips
    // stay shared.
    copy->Stop();
    return copy;
}

} // namespace Engine
