#pragma once

#include <array>
#include <memory>

#include "engine/Color.h"
#include "engine/ColorTarget.h"
#include "engine/Component.h"
#include "engine/Texture.h"

namespace Engine::UI {

class MeshBuilder;
class RectTransform;

// Something an interface object shows inside its rect. Drawn in hierarchy order within its canvas, so later
// siblings cover earlier ones. A raycast target takes the pointer over its rect (and keeps it from what lies
// below), whether or not it reacts to it.
class Graphic : public Component, public ColorTarget {
public:
    Engine::Color Color;
    bool RaycastTarget = true;
    // Multiplies Color; a selectable's state transition sets it on its target graphic.
    Engine::Color StateColor;

    // Null on an object without one: such a graphic draws nothing.
    RectTransform* Transform() const;

    std::array<float, 4> GetColor() const override { return {Color.R, Color.G, Color.B, Color.A}; }
    void SetColor(const std::array<float, 4>& rgba) override { Color = {rgba[0], rgba[1], rgba[2], rgba[3]}; }

    // The triangles to draw this frame in the object's own units, drawn with MainTexture. scaleFactor is the
    // canvas's screen pixels per unit.
    virtual void PopulateMesh(MeshBuilder& mesh, float scaleFactor) = 0;
    virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }

protected:
    Color32 VertexColor() const { return (Color * StateColor).ToColor32(); }
};

} // namespace Engine::UI
