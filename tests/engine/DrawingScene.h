#pragma once

#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/HeadlessBackend.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/SceneRenderer.h"

// A 64 x 64 headless frame whose main camera maps one world unit to one pixel, world (0, 0) at the frame's
// centre; quads of plain colour drawn into it.
struct DrawingScene {
    static constexpr int Size = 64;
    static constexpr Engine::Color32 Background{0, 0, 64, 255};

    Engine::Scene scene;
    Engine::HeadlessBackend backend{Size, Size};
    Engine::Camera& camera = AddCamera();

    Engine::Camera& AddCamera() {
        Engine::GameObject& object = Engine::GameObject::Create("Main Camera");
        object.LocalPosition = {0, 0, -10};
        auto& added = object.AddComponent<Engine::Camera>();
        added.IsMain = true;
        added.OrthographicSize = Size / 2.0f;
        added.BackgroundColor = {0, 0, 64 / 255.0f, 1};
        return added;
    }

    // A width x height quad with its lower-left corner at the object's position.
    static Engine::MeshRenderer& AddQuad(std::string name, Engine::Vector3 position, float width, float height,
                                         Engine::Color color, Engine::GameObject* parent = nullptr) {
        Engine::GameObject& object = Engine::GameObject::Create(std::move(name), parent);
        object.LocalPosition = position;
        auto& renderer = object.AddComponent<Engine::MeshRenderer>();
        renderer.Mesh.Vertices = {{0, 0, 0}, {width, 0, 0}, {width, height, 0}, {0, height, 0}};
        renderer.Mesh.Colors.assign(4, color);
        renderer.Mesh.Triangles = {0, 1, 2, 0, 2, 3};
        return renderer;
    }

    // The frame's pixel whose lower-left corner lies at world (x, y).
    Engine::Color32 At(int x, int y) { return frame.GetPixel(x + Size / 2, Size / 2 - y - 1); }

    void Render() {
        Engine::SceneRenderer::Render(scene, backend.Frame());
        frame = backend.Frame().ReadPixels();
        backend.Present();
    }

    Engine::Image frame;
};
