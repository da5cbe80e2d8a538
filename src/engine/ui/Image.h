#pragma once

#include <optional>

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"

namespace Engine::UI {

// Shows a sprite stretched over its rect, tinted by its colour; the plain colour without a sprite. A filled
// image shows only FillAmount of itself, as a pie slice turning from FillOrigin (a radial progress bar).
class Image : public Graphic, public LayoutSource {
public:
    enum class ImageType { Simple, Filled };
    enum class Origin { Bottom, Right, Top, Left };

    std::optional<Engine::Sprite> Sprite;
    ImageType Type = ImageType::Simple;
    // From 0 to 1.
    float FillAmount = 1;
    Origin FillOrigin = Origin::Bottom;
    bool FillClockwise = true;

    void PopulateMesh(MeshBuilder& mesh, float scaleFactor) override;
    std::shared_ptr<Texture> MainTexture() const override { return Sprite ? Sprite->Texture : nullptr; }
    // The sprite's size in pixels as one canvas unit each.
    AxisSizes LayoutSizes(int axis, float width) const override;

private:
    void PopulateRadial(MeshBuilder& mesh, const Engine::Rect& area, const Engine::Rect& uv) const;
};

} // namespace Engine::UI
