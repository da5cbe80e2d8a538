#pragma once

#include "engine/Matrix4.h"
#include "engine/Vector.h"

namespace Engine {

class GameObject;

// An object's place in the world: its local transform inside each of its ancestors'.
Matrix4 LocalToWorldMatrix(const GameObject& object);
Vector3 WorldPosition(const GameObject& object);
// A world point in the object's local space.
Vector3 InverseTransformPoint(const GameObject& object, const Vector3& world);
// Moves the object so that its world position is world; one under a flattened parent stays put.
void SetWorldPosition(GameObject& object, const Vector3& world);
// The sum of the Euler angles along the chain of parents: the world rotation of objects turned about one axis.
Vector3 WorldEulerAngles(const GameObject& object);
// Re-parents the object (a root when parent is null) keeping its place, rotation and size in the world; exact for
// chains turned about one axis and scaled along the world axes.
void SetParentKeepingWorld(GameObject& object, GameObject* parent);

} // namespace Engine
