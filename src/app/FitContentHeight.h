#pragma once

#include "engine/Component.h"

// Keeps its rect as tall as its layout group's rows want, so a scroll view's content grows and shrinks with the
// rows that are shown.
class FitContentHeight : public Engine::Component {
protected:
    void LateUpdate() override;
};
