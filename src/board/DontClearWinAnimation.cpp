/*
 * Builds a trail by letting one camera draw frame after frame into a texture whose colour is kept.
 * Enabling fits a new texture, shows this object and listens for screen changes; each such change
 * fits another texture, so the trail drawn until then is lost. Disabling takes the texture away
 * from the camera and the image and hides the object.
 */
#include "board/DontClearWinAnimation.h"

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Image.h"
#include "ui/ScreenManager.h"

namespace {

// Looked up by name on each call; without the camera a warning is logged and the callers skip
// their camera steps.
Engine::Camera* RenderCamera() {
    Engine::GameObject* object = Engine::Scene::Active().Find(DontClearWinAnimation::RenderCameraName);
    Engine::Camera* camera = object ? object->GetComponent<Engine::Camera>() : nullptr;
    if (!camera)
        Engine::Log::Warning(std::string("No camera \"") + DontClearWinAnimation::RenderCameraName +
                             "\": the win celebration leaves no trail");
    return camera;
}

} // namespace

void DontClearWinAnimation::EnableDontClearAnimation() {
    UIChangedHandler();
    Object().SetActive(true);
    if (auto* screens = Velmora::ScreenManager::Instance())
        screenChanged = screens->ScreenChanged.Add([this] { UIChangedHandler(); });
}

void DontClearWinAnimation::DisableDontClearAnimation() {
    if (Engine::Camera* camera = RenderCamera()) {
        // The camera is released from the texture before renderBuffer drops its own reference to
        // it.
        camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
        camera->TargetTexture = nullptr;
        camera->SetEnabled(false);
    }
    Object().SetActive(false);
    screenChanged.Reset();
    renderBuffer = nullptr;
    if (image)
        image->Sprite.reset();
}

void DontClearWinAnimation::UIChangedHandler() {
    // A new texture starts transparent black, which is the clear the trail needs on every fit.
    renderBuffer = Engine::RenderTexture::Create(Engine::Screen::Width(), Engine::Screen::Height());
    if (image)
        image->Sprite = Engine::Sprite::FromTexture(renderBuffer);
    if (Engine::Camera* camera = RenderCamera()) {
        camera->TargetTexture = renderBuffer;
        // Clearing depth alone keeps the colours of earlier frames, which are the trail, while new
        // cards still draw over old ones.
        camera->ClearFlags = Engine::CameraClearFlags::Depth;
        camera->SetEnabled(true);
    }
}

void DontClearWinAnimation::OnPointerDown(const Engine::UI::PointerEventData& event) {
    (void)event;
    Skipped.Raise();
}
