#pragma once

#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/Vector.h"
#include "engine/ui/RectTransform.h"

// Moves the rect's lower anchor by portraitOffset while the screen stands upright, back to the corner sideways.
class AspectAnchorOffset : public Engine::Component {
public:
    Engine::Vector2 portraitOffset;
    Engine::ObjectHandle<Engine::UI::RectTransform> rectTransform;

protected:
    void Update() override;
};
