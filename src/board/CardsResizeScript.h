#pragma once

#include "engine/Component.h"

// On a rectangle of the interface whose first child is the table root: scales the table so that a table of
// tableuWidth x tableuHeight units fits the rectangle, and hangs it from the rectangle's pivot. The interface
// draws over the world, so the table, a world object, is placed where the rectangle shows on the screen.
class CardsResizeScript : public Engine::Component {
public:
    float tableuWidth = 1;
    float tableuHeight = 1;

protected:
    void LateUpdate() override;
};
