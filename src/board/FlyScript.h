#pragma once

#include "engine/Component.h"

// An object that flies over the table: lifted in front of everything while it moves, put back at rest depth
// when it lands. A smaller local z is nearer to the viewer; x and y are never touched here.
class FlyScript : public Engine::Component {
public:
    float BringToFrontZ = -500;

    void BringToFront(int extraValue);
    void SendToBack();
    void OnMovementCompleted() { SendToBack(); }
};
