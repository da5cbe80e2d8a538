/*
 * Poses an object hierarchy from a clip's curves. Sampling resolves every curve's path anew,
 * evaluates the curve at the same time, and writes one float into the object it finds. Curves run
 * in list order, so where two drive the same property of one object the later one wins.
 */
#include "engine/AnimationClip.h"

#include "engine/ColorTarget.h"
#include "engine/GameObject.h"

namespace Engine {
namespace {

void SetColorChannel(GameObject& object, size_t channel, float value) {
    auto* target = object.GetComponent<ColorTarget>();
    if (!target)
        return;
    // Read, change one channel, write back: the other three keep what earlier curves or the game
    // gave them.
    auto rgba = target->GetColor();
    rgba[channel] = value;
    target->SetColor(rgba);
}

void Apply(GameObject& object, AnimatedProperty property, float value) {
    switch (property) {
    case AnimatedProperty::PositionX:
    case AnimatedProperty::PositionY:
    case AnimatedProperty::PositionZ:
        // The distance from PositionX is the axis index, so the X, Y and Z enumerators must stay
        // adjacent and in this order.
        object.LocalPosition[static_cast<size_t>(property) - static_cast<size_t>(AnimatedProperty::PositionX)] = value;
        break;
    case AnimatedProperty::ScaleX:
    case AnimatedProperty::ScaleY:
    case AnimatedProperty::ScaleZ:
        object.LocalScale[static_cast<size_t>(property) - static_cast<size_t>(AnimatedProperty::ScaleX)] = value;
        break;
    case AnimatedProperty::ColorR:
    case AnimatedProperty::ColorG:
    case AnimatedProperty::ColorB:
    case AnimatedProperty::Alpha:
        // Alpha counts as the fourth channel: enumerator 9 minus ColorR's 6 gives index 3.
        SetColorChannel(object, static_cast<size_t>(property) - static_cast<size_t>(AnimatedProperty::ColorR), value);
        break;
    }
}

} // namespace

void AnimationClip::Sample(GameObject& root, double seconds) const {
    for (const Curve& curve : Curves)
        if (GameObject* object = curve.Path.empty() ? &root : root.FindChild(curve.Path))
            Apply(*object, curve.Property, curve.Values.Evaluate(seconds));
}

} // namespace Engine
