#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

// Rebuilds the layout group beside it once every size is final: off for the first frame, then on again.
class RefreshLayoutGroupOnStart : public Engine::Component {
protected:
    void Start() override;

private:
    Engine::Routine Refresh();
};
