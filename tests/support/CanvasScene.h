#pragma once

#include <string>

#include "engine/HeadlessBackend.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/PointerRouter.h"
#include "engine/Scene.h"
#include "engine/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// A headless screen of the given size with one root canvas at scale 1 (canvas units are pixels) that takes hits.
template <int ScreenWidth, int ScreenHeight>
struct CanvasSceneOf {
    static constexpr int Width = ScreenWidth;
    static constexpr int Height = ScreenHeight;

    CanvasSceneOf() {
        Engine::Input::Reset();
        Engine::PointerRouter::Reset();
        Engine::UI::EventSystem::Reset();
    }

    Engine::Scene scene;
    Engine::HeadlessBackend backend{Width, Height};
    Engine::Loop loop{scene};
    Engine::UI::Canvas& canvas = AddRootCanvas("Canvas");

    static Engine::UI::Canvas& AddRootCanvas(std::string name, int sortingOrder = 0) {
        Engine::GameObject& object = Engine::GameObject::Create(std::move(name));
        object.AddComponent<Engine::UI::RectTransform>();
        auto& added = object.AddComponent<Engine::UI::Canvas>();
        added.SortingOrder = sortingOrder;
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

    static Engine::UI::Image& AddImage(std::string name, Engine::GameObject& parent, float x, float y, float width,
                                       float height, Engine::Color color) {
        auto& image = Add(std::move(name), parent, x, y, width, height).Object().AddComponent<Engine::UI::Image>();
        image.Color = color;
        return image;
    }

    Engine::GameObject& Root() const { return canvas.Object(); }

    // The pointer, through the input and the router as a frame hands it out. Positions in screen pixels from the
    // bottom-left corner.
    void Press(Engine::Vector2 position) {
        Pointer([&] { Engine::Input::PressMouse(position); });
    }
    void Drag(Engine::Vector2 position) {
        Pointer([&] { Engine::Input::MoveMouse(position); });
    }
    void Release(Engine::Vector2 position) {
        Pointer([&] { Engine::Input::ReleaseMouse(position); });
    }
    void Click(Engine::Vector2 position) {
        Press(position);
        Release(position);
    }

    Engine::Image Render() {
        Engine::SceneRenderer::Render(scene, backend.Frame());
        Engine::Image frame = backend.Frame().ReadPixels();
        backend.Present();
        return frame;
    }

    // A pixel of a frame, from the bottom-left corner.
    static Engine::Color32 At(const Engine::Image& frame, int x, int y) {
        return frame.GetPixel(x, frame.Height() - 1 - y);
    }

private:
    template <class Feed>
    void Pointer(Feed&& feed) {
        Engine::Input::BeginFrame();
        feed();
        Engine::PointerRouter::Dispatch(scene);
    }
};

using CanvasScene = CanvasSceneOf<400, 300>;
