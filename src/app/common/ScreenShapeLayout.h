#pragma once

#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/Vector.h"
#include "engine/ui/RectTransform.h"

// Layout helpers that follow the screen's shape.

// Scales its object by the screen's shape, long side over short side: ratioScaleMin.y at or below the aspect
// ratio ratioScaleMin.x, ratioScaleMax.y at or above ratioScaleMax.x, linear in between.
class UIAspectScaler : public Engine::Component {
public:
    Engine::Vector2 ratioScaleMin{1.3333334f, 1};
    Engine::Vector2 ratioScaleMax{1.7777778f, 1};

protected:
    void Start() override;
};

// Moves the rect's lower anchor by portraitOffset while the screen stands upright, back to the corner sideways.
class AspectAnchorOffset : public Engine::Component {
public:
    Engine::Vector2 portraitOffset;
    Engine::ObjectHandle<Engine::UI::RectTransform> rectTransform;

protected:
    void Update() override;
};
