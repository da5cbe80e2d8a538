#pragma once

#include <algorithm>

#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Image.h"

namespace Velmora {

// A radial progress bar: the fill of a filled image, the one on the same object unless set.
class CircleProgressbar : public Engine::Component {
public:
    Engine::ObjectHandle<Engine::UI::Image> progressBarImage;

    // From 0 to 1; 0 without an image.
    float Progress() const { return progressBarImage ? progressBarImage->FillAmount : 0; }
    void SetProgress(float value) {
        if (progressBarImage)
            progressBarImage->FillAmount = std::clamp(value, 0.0f, 1.0f);
    }

protected:
    void Awake() override {
        if (!progressBarImage)
            progressBarImage = GetComponent<Engine::UI::Image>();
    }
};

} // namespace Velmora
