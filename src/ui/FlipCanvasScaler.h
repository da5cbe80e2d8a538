#pragma once

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Vector.h"

namespace Velmora {

// On a canvas with a canvas scaler: picks the scaler's reference resolution by device class and orientation,
// again on every screen change.
class FlipCanvasScaler : public Engine::Component {
public:
    Engine::Vector2 phoneReferenceResolution;
    Engine::Vector2 tabletPortraitReferenceResolution;
    Engine::Vector2 tabletLandscapeReferenceResolution;

    void ApplyCanvasResolution();

protected:
    void Start() override;
    void OnDestroy() override { screenChanged.Reset(); }

private:
    Engine::Subscription screenChanged;
};

} // namespace Velmora
