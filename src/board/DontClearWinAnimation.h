#pragma once

#include <memory>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/Texture.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine::UI {
class Image;
}

// The trail behind the celebrating cards: the camera "RenderCamera" draws them into a screen-sized texture that
// it never clears, and an interface image shows that texture over the table. A press on the image skips the
// celebration.
class DontClearWinAnimation : public Engine::Component, public Engine::UI::PointerDownHandler {
public:
    static constexpr const char* RenderCameraName = "RenderCamera";
    // The renderers the trail camera draws.
    static constexpr int TrailLayer = 8;

    // Raised when the player presses the trail.
    Engine::CallbackList<> Skipped;
    std::shared_ptr<Engine::RenderTexture> renderBuffer;
    Engine::ObjectHandle<Engine::UI::Image> image;

    void EnableDontClearAnimation();
    void DisableDontClearAnimation();
    // Fits the trail to the screen, starting it afresh.
    void UIChangedHandler();

    void OnPointerDown(const Engine::UI::PointerEventData& event) override;

private:
    Engine::Subscription screenChanged;
};
