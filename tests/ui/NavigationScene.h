/*
 * Builds a small navigation setup without a display and records what its screens go through.
 * Screens derived from JournalScreen write their lifecycle steps to one shared journal, which
 * NavigationScene clears for each test. Register ties a screen type to a template in both the
 * template registry and the screen factory, after which navigation can create that screen on a
 * push. The Look chosen there decides whether the screen gets an animator, and whether its close
 * animation can end.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/HeadlessBackend.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/MainThread.h"
#include "engine/PointerRouter.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "ui/EmptyIntent.h"
#include "ui/NavigationScreen.h"
#include "ui/UIScreen.h"
#include "ui/UIScreenFactory.h"

// Every screen of these tests writes its lifecycle here, "<template> <what>".
inline std::vector<std::string> journal;

// Uses the object's name, not the type's, so two templates of one screen type can be told apart in
// the journal.
inline void Note(const Engine::Component& screen, const std::string& what) {
    journal.push_back(screen.Object().Name + " " + what);
}

struct TestIntent {
    std::string Template;
};

class JournalScreen : public Velmora::UI::UIScreen<TestIntent> {
public:
    void OnClose() override { Note(*this, "OnClose"); }
    void OnSuspend() override {
        // The base class handles the suspension first, so the journal entry is written after its
        // work is done.
        UIScreen::OnSuspend();
        Note(*this, "OnSuspend");
    }
    void OnResume() override {
        UIScreen::OnResume();
        Note(*this, "OnResume");
    }
    // Pushes of TestIntent with a template name build that template instead.
    std::optional<std::string> ScreenPrefabOverride(const TestIntent* intent) const override {
        // A null intent or an empty name gives no override, and the template registered for the
        // screen type is used.
        if (intent && !intent->Template.empty())
            return intent->Template;
        return std::nullopt;
    }

protected:
    void Awake() override { Note(*this, "Awake"); }
    void OnDestroy() override { Note(*this, "OnDestroy"); }
    void OnScreenLoading() override { Note(*this, "Loading"); }
    void OnScreenLoaded() override { Note(*this, "Loaded"); }
    void OnScreenLoadFailed() override { Note(*this, "LoadFailed"); }
};

// The types differ in nothing but identity, which is what the factory and the typed operations
// such as Push and PopTo go by.
struct MenuScreen : JournalScreen {};
struct GameScreen : JournalScreen {};
struct OptionsScreen : JournalScreen {};
struct OverlayScreen : JournalScreen {};
struct UnregisteredScreen : JournalScreen {};

enum class Look { Plain, Animated, StuckClosing };

// The clip has no curves; its length and looping are all that drive the state changes.
inline std::shared_ptr<const Engine::AnimationClip> Clip(double length, bool loop) {
    return std::make_shared<const Engine::AnimationClip>(Engine::AnimationClip{"", length, loop, {}});
}

// Off --Open--> Opening (0.5 s) --end--> Idle --Close--> Close (0.5 s) --end--> Off. Stuck: Close loops for ever.
inline Engine::AnimatorController ScreenController(bool stuckClosing) {
    Engine::AnimatorController controller;
    // The Open trigger is what leaves this state, so a screen pushed without animation stays in
    // "Off".
    controller.States.push_back({"Off", Clip(0, false), {{"Opening", "Open", {}, {}}}, {}});
    controller.States.push_back({"Opening", Clip(0.5, false), {{"Idle", "", {}, 1.0}}, {}});
    controller.States.push_back({"Idle", Clip(1, true), {{"Close", "Close", {}, {}}}, {}});
    std::vector<Engine::AnimatorTransition> closed;
    // A stuck controller gets no transition out of Close. A closing screen then does not reach
    // "Off" by itself, and the pop has to give up waiting.
    if (!stuckClosing)
        closed.push_back({"Off", "", {}, 1.0});
    controller.States.push_back({"Close", Clip(0.5, stuckClosing), std::move(closed), {}});
    controller.DefaultState = "Off";
    return controller;
}

// A headless screen with one root canvas holding the navigation, its content object and the template pool.
class NavigationScene {
public:
    // The body runs after all members below have been built. It clears the static input, pointer
    // and event state, so nothing carries over from the previous test.
    NavigationScene() {
        journal.clear();
        Engine::Input::Reset();
        Engine::PointerRouter::Reset();
        Engine::UI::EventSystem::Reset();
        content.AddComponent<Engine::UI::RectTransform>();
        navigation.Content = content;
        navigation.HandleAndroidBackButton = true;
    }

    template <class TScreen>
    void Register(const std::string& name, Look look = Look::Plain, bool transparent = false) {
        // Both options are captured by value because the template is built later, once for each
        // push, when this call has long ended.
        Engine::Templates::Register(name, [look, transparent](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RectTransform>();
            root.AddComponent<TScreen>().Transparent = transparent;
            if (look != Look::Plain)
                root.AddComponent<Engine::Animator>(ScreenController(look == Look::StuckClosing));
        });
        // A later registration for the same type takes over from an earlier one, so a test can
        // give GameScreen another template.
        factory.Register<TScreen>(name);
    }

    // The template names on the stack, bottom first.
    std::vector<std::string> StackNames() const {
        std::vector<std::string> names;
        // An entry may outlive its screen, so it is tested before its name is read.
        for (const auto& screen : navigation.Stack())
            names.push_back(screen ? screen->Object().Name : "(gone)");
        return names;
    }

    void PressBack() {
        Engine::Input::PressKey(Engine::KeyCode::Escape);
        // The frame runs while the key is down, so the press is noticed; the key is then released
        // and later frames see no second press.
        loop.RunFrames(1);
        Engine::Input::BeginFrame();
        Engine::Input::ReleaseKey(Engine::KeyCode::Escape);
    }

    // Static because the member initialisers below call it while the scene object is still under
    // construction.
    static Engine::GameObject& RootCanvas(std::string name) {
        Engine::GameObject& object = Engine::GameObject::Create(std::move(name));
        object.AddComponent<Engine::UI::RectTransform>();
        object.AddComponent<Engine::UI::Canvas>();
        object.AddComponent<Engine::UI::GraphicRaycaster>();
        return object;
    }

    // Declared first, so it runs last: the waits that the destroyed screens cancelled end before the next test.
    struct DrainMainThread {
        ~DrainMainThread() { Engine::MainThread::Pump(); }
    } drain;
    // Members are built in this order and destroyed in reverse. The scene has to exist before the
    // loop that takes it and before the objects created further down.
    Engine::Scene scene;
    Engine::HeadlessBackend backend{400, 300};
    Engine::Loop loop{scene};
    Velmora::UI::UIScreenFactory& factory =
        Engine::GameObject::Create("Screens").AddComponent<Velmora::UI::UIScreenFactory>();
    Engine::GameObject& ui = RootCanvas("UI Panel");
    Engine::GameObject& content = Engine::GameObject::Create("Content", &ui);
    // Depends on RootCanvas having added the raycaster; without it this would dereference null.
    Engine::UI::GraphicRaycaster& raycaster = *ui.GetComponent<Engine::UI::GraphicRaycaster>();
    Velmora::UI::NavigationScreen& navigation = ui.AddComponent<Velmora::UI::NavigationScreen>();
};
