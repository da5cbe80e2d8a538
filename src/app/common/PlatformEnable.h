#pragma once

#include "engine/Component.h"

// Shows its object only in the builds it is meant for; this game is built as the Android one.
class PlatformEnable : public Engine::Component {
public:
    bool iOS = false;
    bool Android = false;
    bool InstantGame = false;

protected:
    void Awake() override;
};
