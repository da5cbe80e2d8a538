#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/Vector.h"

namespace Engine {

// Triangles in local units. Colours and texture coordinates go with the vertex of the same index; either list
// may be empty (white; (0, 0)). Texture coordinates run from (0, 0) at the texture's bottom-left corner to
// (1, 1) at its top-right. Each three entries of Triangles index one triangle.
struct Mesh {
    std::vector<Vector3> Vertices;
    std::vector<Color> Colors;
    std::vector<Vector2> Uv;
    std::vector<int> Triangles;

    // Lists of matching lengths and indices that name vertices.
    bool IsValid() const;
};

} // namespace Engine
