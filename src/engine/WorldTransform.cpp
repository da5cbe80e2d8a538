#include "engine/WorldTransform.h"

#include "engine/GameObject.h"

namespace Engine {

Matrix4 LocalToWorldMatrix(const GameObject& object) {
    const Matrix4 local = Matrix4::TRS(object.LocalPosition, object.LocalRotation, object.LocalScale);
    return object.Parent() ? LocalToWorldMatrix(*object.Parent()) * local : local;
}

Vector3 WorldPosition(const GameObject& object) { return LocalToWorldMatrix(object).MultiplyPoint({0, 0, 0}); }

} // namespace Engine
