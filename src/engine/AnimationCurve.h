#pragma once

#include <initializer_list>
#include <vector>

namespace Engine {

struct Keyframe {
    double Time = 0;
    float Value = 0;
};

// A value over time, given by keyframes and interpolated linearly between them. Before the first key it holds
// the first value, after the last key the last value; an empty curve is 0 throughout.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    float Evaluate(double time) const;
    const std::vector<Keyframe>& Keys() const { return keys; }

private:
    std::vector<Keyframe> keys;
};

} // namespace Engine
