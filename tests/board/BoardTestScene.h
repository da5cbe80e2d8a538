#pragma once

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "app/common/LooksScene.h"
#include "board/BoardScene.h"
#include "board/CardScript.h"
#include "board/SolitaireSessionScript.h"
#include "board/StackScript.h"
#include "engine/Camera.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/MainThread.h"
#include "engine/PointerRouter.h"
#include "engine/Scene.h"
#include "engine/Script.h"
#include "engine/Tweens.h"
#include "engine/WorldTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "model/Deck.h"
#include "records/Connection.h"
#include "records/Snapshot.h"

// A real board on a headless screen of the given size, run by the driver from scripts as the executable runs it:
// the camera over the table, an interface root "UI Panel" laid out for a phone, and the board added to it; with
// looks, the cards show the project's catalogue (slower: the pictures load), else they stay blank.
class BoardTestScene {
public:
    BoardTestScene(int width, int height, bool looks = false) : backend(width, height), width(width), height(height) {
        Engine::Input::Reset();
        Engine::PointerRouter::Reset();
        Engine::UI::EventSystem::Reset();
        Engine::Tweens::Reset();
        Solitaire::Persistence::SQLite::Connection::DestroyInstance();
        SolitaireSessionScript::paused = false;
        SolitaireSessionScript::freezeTime = 0;
        Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject.LocalPosition = {0, 0, -10};
        auto& camera = cameraObject.AddComponent<Engine::Camera>();
        camera.IsMain = true;
        camera.BackgroundColor = {0.05f, 0.38f, 0.18f, 1};
        Engine::GameObject& panel = Engine::GameObject::Create("UI Panel");
        panel.AddComponent<Engine::UI::RectTransform>();
        panel.AddComponent<Engine::UI::Canvas>();
        auto& scaler = panel.AddComponent<Engine::UI::CanvasScaler>();
        scaler.ReferenceResolution = {720, 1280};
        scaler.MatchWidthOrHeight = 0.5f;
        panel.AddComponent<Engine::UI::GraphicRaycaster>();
        if (looks)
            AddLooks(panel);
        AddBoard(panel);
    }

    ~BoardTestScene() {
        // Writes still queued would run while the connection is torn down and open a second one.
        Solitaire::Persistence::SQLite::Connection::Instance().Flush(std::chrono::seconds{20});
        Solitaire::Persistence::SQLite::Connection::DestroyInstance();
        Engine::Tweens::Reset();
        Engine::MainThread::Pump();
    }

    // A board dealt from the deck, without the deal animation, laid out after a frame.
    SolitaireSessionScript& Deal(Solitaire::Common::Deck deck) {
        SolitaireSessionScript& made = MakeSession();
        made.NewGame(std::move(deck));
        session = made;
        Run("wait 2\n");
        return made;
    }

    // A board resumed from a running-game record, which replaces the stored game, laid out after a frame.
    SolitaireSessionScript& Resume(std::shared_ptr<Solitaire::Persistence::GameState::Game> record) {
        Solitaire::Persistence::GameState::Snapshot::Cleanup();
        SolitaireSessionScript& made = MakeSession();
        made.ResumeGame(std::move(record));
        session = made;
        Run("wait 2\n");
        return made;
    }

    // Runs the script's lines (window pixels from the top-left corner), and not a frame more.
    void Run(const std::string& commands) {
        driver.RunScript(Engine::Script::Parse(commands + "quit\n", "script"), std::nullopt, false);
    }

    // Where an object shows in the window, in window pixels from the top-left corner.
    Engine::Vector2 WindowPoint(const Engine::GameObject& object) const {
        const Engine::Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(Engine::WorldPosition(object));
        return {screen[0], static_cast<float>(height) - screen[1]};
    }
    Engine::Vector2 WindowPoint(const Solitaire::Common::Card& card) const {
        return WindowPoint(*Session().GetCardObject(card));
    }

    static std::string Tap(Engine::Vector2 point) { return fmt::format("tap {} {}\n", point.X, point.Y); }
    static std::string Drag(Engine::Vector2 from, Engine::Vector2 to) {
        return fmt::format("drag {} {} {} {}\n", from.X, from.Y, to.X, to.Y);
    }

    // The frame on screen now; the shot stays beside the test for a person to look at.
    Engine::Image Shot(const std::string& name) {
        const std::filesystem::path path = std::filesystem::current_path() / (name + ".png");
        Run("shot " + path.string() + "\n");
        std::optional<Engine::Image> frame = Engine::Image::Load(path);
        return frame ? std::move(*frame) : Engine::Image(1, 1);
    }

    SolitaireSessionScript& Session() const { return *session; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    Engine::Scene scene;
    Engine::HeadlessBackend backend;
    Engine::Driver driver{backend, scene};
    Engine::ObjectHandle<SolitaireSessionScript> session;
    int width;
    int height;
};
