#pragma once

#include "engine/Tween.h"

namespace Engine {

// Tweens laid out on one timeline that plays as a single tween. A tween placed in a sequence stops playing on
// its own; its delay counts as part of its place on the timeline. The sequence's length grows with what is
// placed; a sequence placed in another is measured when it is placed.
class Sequence : public Tween {
public:
    // An empty handle; Create makes a sequence that plays from the next frame.
    Sequence() = default;
    static Sequence Create();
    // One that belongs to owner: it ends without callbacks once owner is destroyed, like a tween of owner.
    static Sequence Create(GameObject& owner);

    // After everything placed so far.
    Sequence& Append(const Tween& tween);
    // At the start, moving everything placed so far later by the tween's length.
    Sequence& Prepend(const Tween& tween);
    // At seconds from the sequence's start; the length grows when the tween ends beyond it.
    Sequence& Insert(double atSeconds, const Tween& tween);
    // Empty time at the end.
    Sequence& AppendInterval(double seconds);

private:
    explicit Sequence(std::shared_ptr<TweenState> state) : Tween(std::move(state)) {}

    // Shares the tween's state, so the caller's handle still completes or kills it.
    void Place(double atSeconds, const Tween& tween, bool beforeEqualTimes);
};

} // namespace Engine
