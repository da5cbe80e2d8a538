/*
 * Builds tweens as two nested functions: the outer one runs when the tween starts, captures the
 * start value and returns the inner one, which applies a given progress. Each factory passes such
 * a pair to Make, which hands the state to Tweens and returns a handle to it. Copies of a handle
 * share that state, so setters, Kill and Complete act on the same tween.
 */
#include "engine/Tween.h"

#include <limits>

#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "engine/TweenState.h"
#include "engine/WorldTransform.h"

namespace Engine {
namespace {

// Values of t outside 0 to 1 are not clamped, so an overshooting ease carries on past the end:
// from 2 to 10, t = 0.25 gives 4 and t = 1.1 gives 10.8.
float Lerp(float from, float to, float t) { return from + (to - from) * t; }

Vector3 Lerp(const Vector3& from, const Vector3& to, float t) {
    return {Lerp(from[0], to[0], t), Lerp(from[1], to[1], t), Lerp(from[2], to[2], t)};
}

using Begin = std::function<std::function<void(float)>()>;

Tween Make(GameObject* target, double seconds, Begin begin) {
    auto state = std::make_shared<TweenState>();
    state->Target = target;
    state->Duration = seconds;
    state->Begin = std::move(begin);
    // Handed over before the caller can chain setters; they still take effect, as they write to
    // the shared state.
    Tweens::Play(state);
    return Tween(state);
}

// A tween of one field of the transform: read at start, interpolated towards to.
template <class Value>
Tween Field(GameObject& object, Value GameObject::*field, Value to, double seconds) {
    // The raw pointer is usable because TweenState::AdvanceTo checks the target before it calls
    // either function.
    return Make(&object, seconds, [object = &object, field, to] {
        const Value from = object->*field;
        return [object, field, from, to](float t) { object->*field = Lerp(from, to, t); };
    });
}

// Writes a single component, so tweens of x and z can run on one object together without
// overwriting each other.
Tween Axis(GameObject& object, int axis, float to, double seconds) {
    return Make(&object, seconds, [object = &object, axis, to] {
        const float from = object->LocalPosition[axis];
        return [object, axis, from, to](float t) { object->LocalPosition[axis] = Lerp(from, to, t); };
    });
}

} // namespace

Tween Tween::Move(GameObject& object, Vector3 to, double seconds) {
    return Make(&object, seconds, [object = &object, to] {
        const Vector3 from = WorldPosition(*object);
        // The world position is set anew at each step, so a parent that moves meanwhile does not
        // shift the path.
        return [object, from, to](float t) { SetWorldPosition(*object, Lerp(from, to, t)); };
    });
}

Tween Tween::LocalMove(GameObject& object, Vector3 to, double seconds) {
    return Field(object, &GameObject::LocalPosition, to, seconds);
}

Tween Tween::LocalMoveX(GameObject& object, float to, double seconds) { return Axis(object, 0, to, seconds); }

Tween Tween::LocalMoveZ(GameObject& object, float to, double seconds) { return Axis(object, 2, to, seconds); }

Tween Tween::LocalRotate(GameObject& object, Vector3 eulerDegrees, double seconds) {
    return Field(object, &GameObject::LocalRotation, eulerDegrees, seconds);
}

Tween Tween::Scale(GameObject& object, Vector3 to, double seconds) {
    return Field(object, &GameObject::LocalScale, to, seconds);
}

Tween Tween::Value(GameObject& owner, float from, float to, double seconds, std::function<void(float)> onValue) {
    // Both ends are given, so nothing is read at the start; owner serves only as the target whose
    // destruction ends the tween.
    return Make(&owner, seconds, [from, to, onValue = std::move(onValue)] {
        return [from, to, onValue](float t) { onValue(Lerp(from, to, t)); };
    });
}

Tween& Tween::SetDelay(double seconds) {
    // The delay is part of the tween's own time: with a delay of 2, time 5 is 3 seconds into the
    // change.
    if (state)
        state->Delay = seconds;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    // Replaces any easing set before, whether from an Ease or a curve; the last call wins.
    if (state)
        state->Easing = [ease](float progress) { return EaseValue(ease, progress); };
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (state)
        state->Easing = [curve = std::move(curve)](float progress) { return curve.Evaluate(progress); };
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (state)
        state->OnStart = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state)
        state->OnComplete = std::move(callback);
    return *this;
}

void Tween::Kill() {
    if (state)
        state->Killed = true;
}

void Tween::Complete() {
    // Infinity passes any finite delay and is then capped at the duration, so the easing gets
    // exactly 1. If the target is gone, AdvanceTo marks the tween killed instead and no callback
    // fires.
    if (state)
        state->AdvanceTo(std::numeric_limits<double>::infinity());
}

bool Tween::IsActive() const { return state && !state->Done(); }

} // namespace Engine
