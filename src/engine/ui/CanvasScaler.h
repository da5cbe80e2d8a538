#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"

namespace Engine::UI {

// On a root canvas: scales the canvas with the screen, so a layout made for ReferenceResolution fills any
// screen. MatchWidthOrHeight 0 fits the width, 1 the height, between them a blend of the two in logarithmic
// space. Changes take effect at the canvas's next layout.
class CanvasScaler : public Component {
public:
    Vector2 ReferenceResolution{800, 600};
    float MatchWidthOrHeight = 0;

    // Screen pixels per canvas unit on a screen of that size.
    float ScaleFactorFor(Vector2 screenSize) const;
};

} // namespace Engine::UI
