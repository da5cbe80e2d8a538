#pragma once

#include "engine/Matrix4.h"
#include "engine/Vector.h"

namespace Engine {

class GameObject;

// An object's place in the world: its local transform inside each of its ancestors'.
Matrix4 LocalToWorldMatrix(const GameObject& object);
Vector3 WorldPosition(const GameObject& object);

} // namespace Engine
