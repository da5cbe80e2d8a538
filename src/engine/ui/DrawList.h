#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/Rect.h"
#include "engine/Texture.h"
#include "engine/ui/MeshBuilder.h"
#include "engine/ui/Placement.h"

namespace Engine {
class GameObject;
class Graphics;
} // namespace Engine

namespace Engine::UI {

class Canvas;
class Graphic;

// One frame's graphics of the root canvases in drawing order: canvas by canvas in sorting order (a nested canvas
// that overrides sorting takes its own place among them), within a canvas in hierarchy order. Hits go the
// other way: the last drawn graphic under the pointer wins.
class DrawList {
public:
    struct Item {
        Graphic* Shown;
        Placement Place;
        // In screen pixels from the bottom-left corner; none when no mask lies above.
        std::optional<Rect> Clip;
        // The canvas takes hits and no raycaster above it is switched off.
        bool Hittable;
        float ScaleFactor;
    };

    // roots in drawing order, laid out.
    static DrawList Build(std::span<Canvas* const> roots);

    // The object of the topmost hittable raycast target under the point (screen pixels from the bottom-left).
    GameObject* Raycast(Vector2 point) const;
    void Draw(Graphics& graphics, int frameHeight);

    std::vector<Item> Items;

private:
    void DrawQuad(Graphics& graphics, const std::shared_ptr<Texture>& texture) const;

    MeshBuilder mesh;
};

} // namespace Engine::UI
