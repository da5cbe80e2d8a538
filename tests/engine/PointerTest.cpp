/*
 * Follows pointer input from raw screen events to the object that receives them. Each test feeds
 * Input for one frame and lets PointerRouter::Dispatch offer a press first to the pointer layers
 * and then, through the main camera, to the nearest collider. Whoever takes the press also owns
 * the drags and the release. The test components write each call to a shared journal, whose order
 * is compared. Raycasts, camera mapping and key input are checked directly at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/MouseHandler.h"
#include "engine/Physics.h"
#include "engine/PointerLayer.h"
#include "engine/PointerRouter.h"
#include "engine/Scene.h"

namespace {

using Engine::GameObject;
using Engine::Input;
using Engine::Vector2;
using testing::ElementsAre;
using testing::IsEmpty;

// Stands for a card or button in the scene; the object's name in each entry tells which one was
// called.
class Touchable : public Engine::Component, public Engine::MouseHandler {
public:
    explicit Touchable(std::vector<std::string>& journal) : journal(journal) {}
    void OnMouseDown() override { Note("down"); }
    void OnMouseDrag() override { Note("drag"); }
    void OnMouseUp() override { Note("up"); }

private:
    void Note(const std::string& what) { journal.push_back(Name() + " " + what); }
    std::vector<std::string>& journal;
};

// Stands for an interface layer. It notes the press even when it declines, so the journal shows
// who was asked, and the fixed answer decides whether the press goes on.
class Panel : public Engine::Component, public Engine::PointerLayer {
public:
    Panel(std::vector<std::string>& journal, bool takes) : journal(journal), takes(takes) {}
    bool OnPointerPress(Vector2) override {
        journal.push_back(Name() + " press");
        return takes;
    }
    void OnPointerDrag(Vector2) override { journal.push_back(Name() + " drag"); }
    void OnPointerRelease(Vector2) override { journal.push_back(Name() + " release"); }

private:
    std::vector<std::string>& journal;
    bool takes;
};

// The screen is 1280 x 720 and the main camera shows 72 units in height at the origin: 10 pixels a unit,
// world (0, 0) at screen (640, 360).
struct PointerTest : testing::Test {
    PointerTest() {
        // Input and router state is static and would otherwise carry a held button or a pressed
        // object over from an earlier test.
        Input::Reset();
        Engine::PointerRouter::Reset();
        GameObject& object = GameObject::Create("Main Camera");
        // Behind all the colliders used here, looking along positive z, so a smaller z is nearer.
        object.LocalPosition = {0, 0, -100};
        auto& camera = object.AddComponent<Engine::Camera>();
        camera.IsMain = true;
        camera.OrthographicSize = 36;
    }

    GameObject& AddTouchable(std::string name, Engine::Vector3 position, GameObject* parent = nullptr) {
        GameObject& object = GameObject::Create(std::move(name), parent);
        object.LocalPosition = position;
        // Two units wide and high, centred on the object: it reaches one unit to each side.
        object.AddComponent<Engine::BoxCollider>().Size = {2, 2, 0};
        object.AddComponent<Touchable>(journal);
        return object;
    }

    // One frame of pointer input at world (x, y).
    void Step(void (*feed)(Vector2), float x, float y) {
        // The order matters: BeginFrame ends the previous frame's presses and releases, so it must
        // come before the feed, and Dispatch after it. A null feed is a frame without new pointer
        // events.
        Input::BeginFrame();
        if (feed)
            feed({640 + x * 10, 360 + y * 10});
        Engine::PointerRouter::Dispatch(scene);
    }
    void Held() { Step(nullptr, 0, 0); }

    // The journal is destroyed before the scene, so the test components must not write to it while
    // being torn down.
    Engine::Scene scene;
    std::vector<std::string> journal;
};

TEST_F(PointerTest, PressGoesToTheNearestColliderUnderThePointer) {
    AddTouchable("far", {0, 0, 10});
    // Covers x from -0.5 to 1.5 and so lies under the pointer in front of "far"; "aside" is nearer
    // still but covers only 9 to 11.
    AddTouchable("near", {0.5f, 0, -5});
    AddTouchable("aside", {10, 0, -50});
    Step(Input::PressMouse, 0, 0);
    EXPECT_THAT(journal, ElementsAre("near down"));
}

TEST_F(PointerTest, PressedColliderGetsEveryHeldFrameAsDragAndTheReleaseWhereverItEnds) {
    AddTouchable("card", {0, 0, 0});
    AddTouchable("other", {20, 0, 0});
    Step(Input::PressMouse, 0, 0);
    Held();
    Step(Input::MoveMouse, 20, 0);
    Step(Input::ReleaseMouse, 20, 0);
    Held();
    // The held frame and the move give one drag each, the release frame gives only the up, and the
    // frame after it nothing. "other" lies under the release but was not pressed.
    EXPECT_THAT(journal, ElementsAre("card down", "card drag", "card drag", "card up"));
}

TEST_F(PointerTest, PressAndReleaseInOneFrameGiveDownThenUp) {
    AddTouchable("card", {0, 0, 0});
    // Fed by hand, because two calls of Step would begin a new frame between the press and the
    // release.
    Input::BeginFrame();
    Input::PressMouse({640, 360});
    Input::ReleaseMouse({640, 360});
    Engine::PointerRouter::Dispatch(scene);
    EXPECT_THAT(journal, ElementsAre("card down", "card up"));
}

TEST_F(PointerTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
    // Both lie in front of "hit" and would take the press if they were still considered.
    AddTouchable("disabled", {0, 0, -10}).GetComponent<Engine::BoxCollider>()->SetEnabled(false);
    AddTouchable("inactive", {0, 0, -5}).SetActive(false);
    AddTouchable("hit", {0, 0, 0});
    Step(Input::PressMouse, 0, 0);
    EXPECT_THAT(journal, ElementsAre("hit down"));
}

TEST_F(PointerTest, PressedObjectDestroyedDuringTheDragGetsNothingMore) {
    GameObject& card = AddTouchable("card", {0, 0, 0});
    Step(Input::PressMouse, 0, 0);
    card.Destroy();
    // Carries out the pending destruction, so the router has to notice that the object it holds is
    // gone.
    scene.FlushDestroyed();
    Held();
    Step(Input::ReleaseMouse, 0, 0);
    EXPECT_THAT(journal, ElementsAre("card down"));
}

TEST_F(PointerTest, PointerLayerThatTakesThePressKeepsItFromTheColliders) {
    AddTouchable("card", {0, 0, 0});
    GameObject::Create("declines").AddComponent<Panel>(journal, false);
    GameObject::Create("canvas").AddComponent<Panel>(journal, true);
    Step(Input::PressMouse, 0, 0);
    Held();
    Step(Input::ReleaseMouse, 0, 0);
    // The declining layer is asked once and then left out; the drag and release go to the taker
    // alone, and the card hears nothing.
    EXPECT_THAT(journal, ElementsAre("declines press", "canvas press", "canvas drag", "canvas release"));

    journal.clear();
    // An inactive layer isn't asked, so the press now falls through to the card.
    scene.Find("canvas")->SetActive(false);
    Step(Input::PressMouse, 0, 0);
    EXPECT_THAT(journal, ElementsAre("declines press", "card down"));
}

TEST_F(PointerTest, MissWithoutCameraOrColliderIsIgnored) {
    AddTouchable("card", {0, 0, 0});
    Step(Input::PressMouse, 5, 5);
    Step(Input::ReleaseMouse, 5, 5);
    // Without an active camera a screen point can't be turned into a ray, so even a press right
    // over the card is dropped.
    scene.Find("Main Camera")->SetActive(false);
    Step(Input::PressMouse, 0, 0);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(PointerTest, RaycastFollowsTheCollidersWorldTransform) {
    // Each box reaches one unit from its centre before scaling. Doubled by the parent it reaches
    // 2, so 1.9 hits; stretched threefold it reaches 3, so 2.5 hits, but a quarter turn about z
    // points that length along y and leaves 1 along x. A half turn about y still hits from behind.
    // A scale of zero leaves no width, so even the centre is missed.
    const struct {
        const char* Name;
        Engine::Vector3 Rotation;
        Engine::Vector3 ParentScale;
        Engine::Vector3 Scale;
        float X;
        bool Hit;
    } cases[] = {
        {"plain, inside", {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, 0.9f, true},
        {"plain, outside", {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, 1.1f, false},
        {"turned face up", {0, 180, 0}, {1, 1, 1}, {1, 1, 1}, 0.9f, true},
        {"parent doubles it", {0, 0, 0}, {2, 2, 2}, {1, 1, 1}, 1.9f, true},
        {"stretched along x", {0, 0, 0}, {1, 1, 1}, {3, 1, 1}, 2.5f, true},
        {"stretched, then turned a quarter about z", {0, 0, 90}, {1, 1, 1}, {3, 1, 1}, 2.5f, false},
        {"flattened", {0, 0, 0}, {0, 1, 1}, {1, 1, 1}, 0, false},
    };
    for (const auto& c : cases) {
        // Starts each case with an empty scene, so the previous card can't catch the ray.
        scene.Load([] {});
        GameObject& parent = GameObject::Create("parent");
        parent.LocalScale = c.ParentScale;
        GameObject& card = AddTouchable("card", {0, 0, 0}, &parent);
        card.LocalRotation = c.Rotation;
        card.LocalScale = c.Scale;
        // The ray starts at z -100 and the card lies at z 0, hence the distance of 100.
        const auto hit = Engine::Physics::Raycast({{c.X, 0, -100}, {0, 0, 1}});
        EXPECT_EQ(hit.has_value(), c.Hit) << c.Name;
        if (hit && c.Hit) {
            EXPECT_FLOAT_EQ(hit->Distance, 100) << c.Name;
            EXPECT_FLOAT_EQ(hit->Point[0], c.X) << c.Name;
        }
    }
}

TEST_F(PointerTest, CameraMapsScreenPointsToTheWorldAndBack) {
    const Engine::Camera& camera = *Engine::Camera::Main();
    // 640 + 3 * 10 is 670 and 360 - 2 * 10 is 340; the third number is the depth from the camera,
    // 50 - (-100) = 150, which the way back needs to recover z.
    const Engine::Vector3 screen = camera.WorldToScreenPoint({3, -2, 50});
    EXPECT_FLOAT_EQ(screen[0], 670);
    EXPECT_FLOAT_EQ(screen[1], 340);
    EXPECT_FLOAT_EQ(screen[2], 150);
    const Engine::Vector3 world = camera.ScreenToWorldPoint(screen);
    EXPECT_FLOAT_EQ(world[0], 3);
    EXPECT_FLOAT_EQ(world[1], -2);
    EXPECT_FLOAT_EQ(world[2], 50);
}

TEST(InputTest, KeysAreDownAndUpOnlyInTheFrameTheyChange) {
    Input::Reset();
    Input::BeginFrame();
    Input::PressKey(Engine::KeyCode::Escape);
    Input::AddText("é");
    EXPECT_TRUE(Input::GetKeyDown(Engine::KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(Engine::KeyCode::Escape));
    EXPECT_EQ(Input::InputString(), "é");
    // The new frame ends the key's down state and clears the typed text, while the key itself
    // stays held until it is released.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(Engine::KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(Engine::KeyCode::Escape));
    EXPECT_EQ(Input::InputString(), "");
    Input::ReleaseKey(Engine::KeyCode::Escape);
    EXPECT_TRUE(Input::GetKeyUp(Engine::KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(Engine::KeyCode::Escape));
}

TEST(InputTest, KeyNames) {
    using Engine::KeyCode;
    EXPECT_EQ(Input::KeyFromName("escape"), KeyCode::Escape);
    EXPECT_EQ(Input::KeyFromName("f1"), KeyCode::F1);
    EXPECT_EQ(Input::KeyFromName("f12"), KeyCode::F12);
    EXPECT_EQ(Input::KeyFromName("a"), KeyCode::A);
    EXPECT_EQ(Input::KeyFromName("z"), KeyCode::Z);
    // Names must match exactly: lower case, no leading zero, no abbreviations and function keys
    // from 1 to 12 only.
    for (const char* unknown : {"", "f0", "f13", "f01", "F1", "A", "esc", "ab"})
        EXPECT_FALSE(Input::KeyFromName(unknown)) << unknown;
}

} // namespace
