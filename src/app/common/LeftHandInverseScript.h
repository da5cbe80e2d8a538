#pragma once

#include "engine/CallbackList.h"
#include "engine/Component.h"

// Mirrors its object's layout for left-handed play: once when created in left-hand mode, and again on every
// change of the mode, which the settings raise only on a real change, so each call flips the layout.
class LeftHandInverseScript : public Engine::Component {
public:
    virtual void Inverse() = 0;

protected:
    void Awake() override;

private:
    Engine::Subscription leftHandModeChanged;
};

// Swaps the rect's horizontal anchors, pivot and position to the other side.
class AnchorAndPivotInverseScript : public LeftHandInverseScript {
public:
    void Inverse() override;
};

// Reverses the order of the object's children.
class SiblingInverseScript : public LeftHandInverseScript {
public:
    void Inverse() override;
};

// Flips the object horizontally.
class XScaleInverseScript : public LeftHandInverseScript {
public:
    void Inverse() override;
};
