#pragma once

#include <string>
#include <vector>

#include "engine/AnimationCurve.h"

namespace Engine {

class GameObject;

// What one curve of a clip drives. Position and scale are the object's local ones; the colour channels and
// alpha go to the object's ColorTarget.
enum class AnimatedProperty { PositionX, PositionY, PositionZ, ScaleX, ScaleY, ScaleZ, ColorR, ColorG, ColorB, Alpha };

// Keyframed curves over a stretch of time, shared by every animator and animation that plays it.
class AnimationClip {
public:
    struct Curve {
        // The animated object: the one the clip plays on when empty, else a descendant by "child/grandchild".
        std::string Path;
        AnimatedProperty Property = AnimatedProperty::PositionX;
        AnimationCurve Values;
    };

    std::string Name;
    double Length = 0;
    bool Loop = false;
    std::vector<Curve> Curves;

    // Poses root and the descendants the curves name as they stand seconds into the clip. Properties without a
    // curve, and curves whose object or colour target is missing, are left alone.
    void Sample(GameObject& root, double seconds) const;
};

} // namespace Engine
