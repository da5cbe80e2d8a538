/*
 * Changes the object's local depth alone, for lifting it and for landing it.
 */
#include "board/FlyScript.h"

#include "engine/GameObject.h"

void FlyScript::BringToFront(int extraValue) {
    Object().LocalPosition[2] = BringToFrontZ + static_cast<float>(extraValue);
}

void FlyScript::SendToBack() { Object().LocalPosition[2] = 0; }
