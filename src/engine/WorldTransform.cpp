/*
 * Finds an object's place in the world by walking up its parents, and sets local values that
 * produce a wanted place. Positions go through matrices built afresh from the local fields on each
 * call, while angles and scales are plain sums and products per axis. Re-parenting uses both: it
 * reads the world values, changes the parent and converts them back to local ones.
 */
#include "engine/WorldTransform.h"

#include "engine/GameObject.h"

namespace Engine {
namespace {

Vector3 WorldScale(const GameObject& object) {
    Vector3 scale = object.LocalScale;
    for (const GameObject* parent = object.Parent(); parent; parent = parent->Parent())
        for (int axis = 0; axis < 3; ++axis)
            scale[axis] *= parent->LocalScale[axis];
    return scale;
}

} // namespace

Matrix4 LocalToWorldMatrix(const GameObject& object) {
    const Matrix4 local = Matrix4::TRS(object.LocalPosition, object.LocalRotation, object.LocalScale);
    // The parent's matrix stands on the left, so a point passes through the object's own transform
    // first and then outwards to the root.
    return object.Parent() ? LocalToWorldMatrix(*object.Parent()) * local : local;
}

Vector3 WorldPosition(const GameObject& object) { return LocalToWorldMatrix(object).MultiplyPoint({0, 0, 0}); }

Vector3 InverseTransformPoint(const GameObject& object, const Vector3& world) {
    // A flattened object has no local space; its origin stands for every point.
    const std::optional<Matrix4> worldToLocal = LocalToWorldMatrix(object).Inverse();
    return worldToLocal ? worldToLocal->MultiplyPoint(world) : Vector3{0, 0, 0};
}

void SetWorldPosition(GameObject& object, const Vector3& world) {
    if (!object.Parent()) {
        object.LocalPosition = world;
        return;
    }
    // A parent scaled to nothing has no local point for the world one; the object stays put.
    if (const auto toLocal = LocalToWorldMatrix(*object.Parent()).Inverse())
        object.LocalPosition = toLocal->MultiplyPoint(world);
}

Vector3 WorldEulerAngles(const GameObject& object) {
    Vector3 angles = object.LocalRotation;
    for (const GameObject* parent = object.Parent(); parent; parent = parent->Parent())
        for (int axis = 0; axis < 3; ++axis)
            angles[axis] += parent->LocalRotation[axis];
    return angles;
}

void SetParentKeepingWorld(GameObject& object, GameObject* parent) {
    // All three are read before SetParent, because they depend on the old chain of parents.
    const Vector3 position = WorldPosition(object);
    Vector3 angles = WorldEulerAngles(object);
    Vector3 scale = WorldScale(object);
    object.SetParent(parent);
    if (parent) {
        const Vector3 parentAngles = WorldEulerAngles(*parent);
        const Vector3 parentScale = WorldScale(*parent);
        for (int axis = 0; axis < 3; ++axis) {
            // A world angle of 90 under a parent turned by 30 leaves a local angle of 60.
            angles[axis] -= parentAngles[axis];
            // An axis the parent flattens to 0 cannot be divided out; it keeps the world scale as
            // its local one.
            if (parentScale[axis] != 0)
                scale[axis] /= parentScale[axis];
        }
    }
    object.LocalRotation = angles;
    object.LocalScale = scale;
    SetWorldPosition(object, position);
}

} // namespace Engine
