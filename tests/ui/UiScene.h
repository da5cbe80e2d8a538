#pragma once

#include <string>

#include "engine/HeadlessBackend.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/PointerRouter.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

// A portrait 300 x 400 headless screen at 160 dpi (one pixel a density-independent unit) with one root canvas
// at scale 1 (canvas units are pixels) that takes hits.
struct UiScene {
    static constexpr int Width = 300;
    static constexpr int Height = 400;
    static constexpr float Dpi = 160;

    UiScene() {
        Engine::Input::Reset();
        Engine::PointerRouter::Reset();
        Engine::UI::EventSystem::Reset();
        Engine::Screen::SetSize(Width, Height, Dpi);
    }

    Engine::Scene scene;
    Engine::HeadlessBackend backend{Width, Height};
    Engine::Loop loop{scene};
    Engine::UI::Canvas& canvas = AddRootCanvas();

    static Engine::UI::Canvas& AddRootCanvas() {
        Engine::GameObject& object = Engine::GameObject::Create("Canvas");
        object.AddComponent<Engine::UI::RectTransform>();
        auto& added = object.AddComponent<Engine::UI::Canvas>();
        object.AddComponent<Engine::UI::GraphicRaycaster>();
        return added;
    }

    // An object whose rect's lower-left corner sits at (x, y) from its parent's lower-left corner.
    static Engine::UI::RectTransform& Add(std::string name, Engine::GameObject& parent, float x, float y, float width,
                                          float height) {
        Engine::GameObject& object = Engine::GameObject::Create(std::move(name), &parent);
        auto& transform = object.AddComponent<Engine::UI::RectTransform>();
        transform.SetAnchorMin({0, 0});
        transform.SetAnchorMax({0, 0});
        transform.SetPivot({0, 0});
        transform.SetAnchoredPosition({x, y});
        transform.SetSizeDelta({width, height});
        return transform;
    }

    Engine::GameObject& Root() const { return canvas.Object(); }

    // The pointer as a frame hands it out, in screen pixels from the bottom-left corner.
    void Press(Engine::Vector2 position) {
        Pointer([&] { Engine::Input::PressMouse(position); });
    }
    void Drag(Engine::Vector2 position) {
        Pointer([&] { Engine::Input::MoveMouse(position); });
    }
    void Release(Engine::Vector2 position) {
        Pointer([&] { Engine::Input::ReleaseMouse(position); });
    }

private:
    template <class Feed>
    void Pointer(Feed&& feed) {
        Engine::Input::BeginFrame();
        feed();
        Engine::PointerRouter::Dispatch(scene);
    }
};
