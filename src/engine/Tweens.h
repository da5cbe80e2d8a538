#pragma once

#include <cstddef>
#include <memory>

namespace Engine {

struct TweenState;

// The running tweens, played once a frame by the loop in the order they were made.
class Tweens {
public:
    // Multiplies game time for every tween, on top of the clock's own time scale.
    static inline double TimeScale = 1;

    static void Play(const std::shared_ptr<TweenState>& tween);
    // Advances every running tween by the frame's game time times TimeScale; finished and killed ones leave.
    static void Step(double gameDeltaSeconds);
    static size_t Count();
    // Drops every tween without callbacks and sets TimeScale back to 1; tests call it between cases.
    static void Reset();
};

} // namespace Engine
