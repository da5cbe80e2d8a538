#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"

namespace Engine {

// The timeline of one tween or sequence, shared by its handles and by whoever plays it: the running list of
// Tweens, or the sequence it was placed in.
struct TweenState {
    // Placed in a sequence at a time on the sequence's own timeline.
    struct Placed {
        double At = 0;
        std::shared_ptr<TweenState> Tween;
    };

    // Unassigned for sequences and timers that belong to nothing.
    ObjectHandle<GameObject> Target;
    double Delay = 0;
    double Duration = 0;
    // Time played so far, delay included; kept only while the running list plays the tween.
    double Elapsed = 0;
    std::function<float(float)> Easing = [](float progress) { return EaseValue(Ease::OutQuad, progress); };
    // Reads the start values when the tween starts and gives back what applies an eased progress to the target.
    std::function<std::function<void(float)>()> Begin;
    std::function<void()> OnStart;
    std::function<void()> OnComplete;
    bool IsSequence = false;
    // In time order; the order of placement among equal times.
    std::vector<Placed> Children;
    bool Started = false;
    bool Finished = false;
    bool Killed = false;
    // Taken over by a sequence: the running list no longer plays it.
    bool Adopted = false;

    double Span() const { return Delay + Duration; }
    bool Done() const { return Finished || Killed; }
    // Plays the timeline up to time (counted from the moment the tween was placed, delay included). Starting,
    // applying and completing happen here, each at most once; a destroyed target ends the tween without
    // callbacks.
    void AdvanceTo(double time);

private:
    bool TargetGone() const;
    std::function<void(float)> apply;
};

} // namespace Engine
