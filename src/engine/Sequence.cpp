/*
 * Builds a timeline in a TweenState that is handed to Tweens as soon as it is created, before it
 * has children. Append, Prepend and Insert all go through Place, which keeps the children sorted
 * by start time and the duration long enough for them. On an empty handle these calls do nothing.
 */
#include "engine/Sequence.h"

#include <algorithm>

#include "engine/TweenState.h"
#include "engine/Tweens.h"

namespace Engine {

Sequence Sequence::Create() {
    auto state = std::make_shared<TweenState>();
    state->IsSequence = true;
    Tweens::Play(state);
    return Sequence(state);
}

Sequence Sequence::Create(GameObject& owner) {
    Sequence sequence = Create();
    sequence.state->Target = &owner;
    return sequence;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (state)
        Place(state->Duration, tween, false);
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (!state || !tween.state)
        return *this;
    // With a new tween of 1.5 seconds, children at 0 and 2 move to 1.5 and 3.5, and a duration of
    // 4 becomes 5.5.
    const double span = tween.state->Span();
    for (auto& child : state->Children)
        child.At += span;
    state->Duration += span;
    Place(0, tween, true);
    return *this;
}

Sequence& Sequence::Insert(double atSeconds, const Tween& tween) {
    if (state)
        Place(atSeconds, tween, false);
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    if (state)
        state->Duration += seconds;
    return *this;
}

void Sequence::Place(double atSeconds, const Tween& tween, bool beforeEqualTimes) {
    if (!tween.state || tween.state == state)
        return;
    tween.state->Adopted = true;
    auto& children = state->Children;
    const auto byTime = [](const TweenState::Placed& child, double at) { return child.At < at; };
    const auto byTimeAfter = [](double at, const TweenState::Placed& child) { return at < child.At; };
    // Among children with equal start times a new one goes last, except when prepending, where it
    // goes first.
    const auto where = beforeEqualTimes ? std::lower_bound(children.begin(), children.end(), atSeconds, byTime)
                                        : std::upper_bound(children.begin(), children.end(), atSeconds, byTimeAfter);
    children.insert(where, {atSeconds, tween.state});
    state->Duration = std::max(state->Duration, atSeconds + tween.state->Span());
}

} // namespace Engine
