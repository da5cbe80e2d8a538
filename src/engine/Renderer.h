#pragma once

#include <memory>
#include <span>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Matrix4.h"
#include "engine/Texture.h"
#include "engine/Vector.h"

namespace Engine {

class Camera;
class Graphics;

// What a camera draws of an object. Every camera draws the renderers in front of it far to near, by the world
// z of their objects (hierarchy order among equals), when their culling mask holds its layer.
class Renderer : public Component {
public:
    // From 0 to 31.
    int Layer = 0;

    virtual void Draw(Graphics& graphics, const Camera& camera, const Matrix4& localToWorld) const = 0;

protected:
    // Triangles in local units through localToWorld and the camera into the camera's target. colors and uvs
    // are empty or one a vertex (texture coordinates from the bottom-left); each colour is multiplied by tint.
    // cullBackFaces leaves out the triangles whose corners run anticlockwise on the screen (or lie on a line).
    static void DrawTriangles(Graphics& graphics, const Camera& camera, const Matrix4& localToWorld,
                              std::span<const Vector3> vertices, std::span<const Color> colors,
                              std::span<const Vector2> uvs, std::span<const int> triangles,
                              const std::shared_ptr<Texture>& texture, Color tint, bool cullBackFaces = false);
};

} // namespace Engine
