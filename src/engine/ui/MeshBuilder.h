#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/Graphics.h"
#include "engine/Rect.h"

namespace Engine::UI {

// The triangles a graphic draws, positions in the graphic's own units (from its pivot, y up), texture
// coordinates from the texture's top-left corner. Reused from graphic to graphic.
class MeshBuilder {
public:
    std::vector<ScreenVertex> Vertices;
    std::vector<int> Indices;

    void Clear();
    void AddVertex(Vector2 position, Color32 color, Vector2 uv = {});
    void AddTriangle(int a, int b, int c);
    // uv from its top-left corner.
    void AddQuad(const Rect& area, Color32 color, const Rect& uv = {0, 0, 1, 1});
    // Nothing but one quad of one colour since the last Clear: it can be drawn as a rectangle.
    bool IsSingleQuad() const { return singleQuad && Vertices.size() == 4; }

private:
    bool singleQuad = false;
};

} // namespace Engine::UI
