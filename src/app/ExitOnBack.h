#pragma once

#include "engine/Component.h"
#include "engine/ObjectHandle.h"

namespace Velmora::UI {
class NavigationScreen;
}

// The game's back key (Escape, the window's close button): on the game screen or a win screen it asks whether to
// leave, and Yes quits; while the question is open the key does nothing; another screen on top hears it.
class ExitOnBack : public Engine::Component {
public:
    Engine::ObjectHandle<Velmora::UI::NavigationScreen> navigation;

protected:
    void Update() override;
};
