#pragma once

#include "engine/Component.h"

// On the table area's rectangle: the full width of a phone held upright, a narrower band on squarer screens, and
// a fixed width turned sideways. The vertical placement is the HUD's.
class TableAreaResizeScript : public Engine::Component {
public:
    float landscapeWidth = 810;
    float portraitWidth = 940;
    float portraitHeight = 1460;
    float portraitAspect = 0.65f;

protected:
    void Update() override;
};
