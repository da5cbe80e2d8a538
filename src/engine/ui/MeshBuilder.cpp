/*
 * Collects vertices and triangle indices, and tracks whether they form one plain quad.
 */
#include "engine/ui/MeshBuilder.h"

namespace Engine::UI {

void MeshBuilder::Clear() {
    Vertices.clear();
    Indices.clear();
    singleQuad = false;
}

void MeshBuilder::AddVertex(Vector2 position, Color32 color, Vector2 uv) {
    Vertices.push_back({position, color, uv});
    singleQuad = false;
}

void MeshBuilder::AddTriangle(int a, int b, int c) {
    Indices.insert(Indices.end(), {a, b, c});
    singleQuad = false;
}

void MeshBuilder::AddQuad(const Rect& area, Color32 color, const Rect& uv) {
    // Indices count from the vertices already there: a second quad starts at 4 and uses 4, 5, 6
    // and 4, 6, 7.
    const int first = static_cast<int>(Vertices.size());
    const float right = area.X + area.Width;
    const float top = area.Y + area.Height;
    // Texture coordinates run downwards, so the bottom corners take the larger v.
    AddVertex({area.X, area.Y}, color, {uv.X, uv.Y + uv.Height});
    AddVertex({right, area.Y}, color, {uv.X + uv.Width, uv.Y + uv.Height});
    AddVertex({right, top}, color, {uv.X + uv.Width, uv.Y});
    AddVertex({area.X, top}, color, {uv.X, uv.Y});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
    // Set last, because AddVertex and AddTriangle clear it.
    singleQuad = first == 0;
}

} // namespace Engine::UI
