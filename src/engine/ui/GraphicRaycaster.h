#pragma once

#include "engine/Component.h"

namespace Engine::UI {

// On a canvas: lets the pointer hit the canvas's graphics. A disabled one keeps the pointer off its canvas and
// every canvas nested in it (screens lock input by switching it off); a canvas without one takes no hits of its
// own, while the canvases nested in it may.
class GraphicRaycaster : public Component {};

} // namespace Engine::UI
