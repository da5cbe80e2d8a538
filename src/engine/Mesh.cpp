/*
 * Checks that a mesh's lists fit together before they are used for drawing; an empty mesh passes,
 * while 4 indices fail because they leave a triangle incomplete.
 */
#include "engine/Mesh.h"

#include <algorithm>

namespace Engine {

bool Mesh::IsValid() const {
    const int count = static_cast<int>(Vertices.size());
    const auto matches = [&](size_t size) { return size == 0 || size == Vertices.size(); };
    return matches(Colors.size()) && matches(Uv.size()) && Triangles.size() % 3 == 0 &&
           std::all_of(Triangles.begin(), Triangles.end(), [count](int index) { return index >= 0 && index < count; });
}

} // namespace Engine
