/*
 * Evaluates a keyframed curve by binary search over keys that the constructor has put in time
 * order.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys(keys) {
    // Stable, so keys with equal times keep their given order and can form a jump in value.
    std::stable_sort(this->keys.begin(), this->keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

float AnimationCurve::Evaluate(double time) const {
    if (keys.empty())
        return 0;
    if (time <= keys.front().Time)
        return keys.front().Value;
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Keyframe& key) { return t < key.Time; });
    if (after == keys.end())
        return keys.back().Value;
    const Keyframe& before = *(after - 1);
    // Here before.Time <= time < after->Time, so the divisor is positive. Keys (0, 10) and (2, 20)
    // at time 0.5 give fraction 0.25 and value 12.5.
    const double fraction = (time - before.Time) / (after->Time - before.Time);
    return static_cast<float>(before.Value + (after->Value - before.Value) * fraction);
}

} // namespace Engine
