#include "engine/TweenState.h"

#include <algorithm>

namespace Engine {
namespace {

// Frame deltas summed in floating point fall a hair short of a duration they should reach.
constexpr double TimeMargin = 1e-9;

} // namespace

bool TweenState::TargetGone() const {
    if (!Target.Assigned())
        return false;
    // A target inside a destroyed object goes with it, though it is freed only at the end of the frame.
    for (const GameObject* object = Target.Get(); object; object = object->Parent())
        if (object->IsDestroying())
            return true;
    return !Target.Alive();
}

void TweenState::AdvanceTo(double time) {
    if (Done())
        return;
    if (TargetGone()) {
        Killed = true;
        return;
    }
    if (time + TimeMargin < Delay)
        return;
    if (!Started) {
        Started = true;
        if (Begin)
            apply = Begin();
        if (OnStart)
            OnStart();
        if (Done())
            return;
    }
    const double body = std::min(time - Delay, Duration);
    const bool reachedEnd = body + TimeMargin >= Duration;
    if (IsSequence) {
        // A copy: a child's callback may place more tweens in this sequence.
        const std::vector<Placed> placed = Children;
        for (const Placed& child : placed) {
            child.Tween->AdvanceTo(body - child.At);
            if (Done())
                return;
        }
    } else if (apply) {
        apply(Easing(reachedEnd ? 1.0f : static_cast<float>(body / Duration)));
        if (Done())
            return;
    }
    if (reachedEnd) {
        Finished = true;
        if (OnComplete)
            OnComplete();
    }
}

} // namespace Engine
