/*
 * Clicks at screen points and checks which object receives the press when several overlap. Targets
 * carry a Pressable that adds its name to the fixture's journal, so the journal shows both the
 * receivers and their order. The cases cover sibling and parent order, canvas sorting orders,
 * switched-off raycasters and see-through graphics. The last one adds a camera and a collider to
 * check which presses pass through the UI to the world.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CanvasScene.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/MouseHandler.h"
#include "engine/ui/PointerHandlers.h"

namespace {

using Engine::GameObject;
using Engine::UI::Canvas;
using Engine::UI::GraphicRaycaster;
using testing::ElementsAre;
using testing::IsEmpty;

// Notes the presses that reach its object.
class Pressable : public Engine::Component, public Engine::UI::PointerDownHandler {
public:
    // Keeps a reference, so the journal must exist for as long as presses can arrive.
    explicit Pressable(std::vector<std::string>& journal) : journal(journal) {}
    void OnPointerDown(const Engine::UI::PointerEventData&) override { journal.push_back(Name()); }

private:
    std::vector<std::string>& journal;
};

struct RaycastTest : testing::Test, CanvasScene {
    std::vector<std::string> pressed;

    // A 100 x 100 target at the screen's lower-left corner.
    Engine::UI::Image& AddTarget(std::string name, GameObject& parent) {
        auto& image = AddImage(std::move(name), parent, 0, 0, 100, 100, {1, 1, 1, 1});
        image.Object().AddComponent<Pressable>(pressed);
        return image;
    }

    // A canvas nested in the root that draws at its own sorting order.
    Canvas& AddNestedCanvas(std::string name, int sortingOrder) {
        // The zero rect is stretched over the root, so targets inside the nested canvas share the
        // screen coordinates of those in the root.
        auto& transform = Add(std::move(name), Root(), 0, 0, 0, 0);
        transform.Stretch();
        auto& nested = transform.Object().AddComponent<Canvas>();
        // Lets SortingOrder count for this nested canvas, which the sorting test relies on to beat
        // the hierarchy order.
        nested.OverrideSorting = true;
        nested.SortingOrder = sortingOrder;
        transform.Object().AddComponent<GraphicRaycaster>();
        return nested;
    }
};

TEST_F(RaycastTest, LaterSiblingCoversTheEarlierAndChildrenCoverTheirParent) {
    auto& first = AddTarget("first", Root());
    auto& second = AddTarget("second", Root());
    Click({50, 50});
    auto& child = AddTarget("child", first.Object());
    // The child covers its parent "first", but "second" comes after that whole branch and still
    // takes the press.
    Click({50, 50});
    EXPECT_THAT(pressed, ElementsAre("second", "second"));
    child.Object().SetParent(&second.Object());
    child.Transform()->SetLayoutDirty();
    Click({50, 50});
    EXPECT_THAT(pressed, ElementsAre("second", "second", "child"));
}

TEST_F(RaycastTest, HigherSortingOrderWinsWhateverTheHierarchyOrder) {
    // The highest order is added first and the root's own target last, so hierarchy order alone
    // would pick a different winner.
    AddTarget("high", AddNestedCanvas("high canvas", 200).Object());
    AddTarget("low", AddNestedCanvas("low canvas", 100).Object());
    AddTarget("in the root", Root());
    Click({50, 50});
    // Sorting orders compare across root canvases too.
    Canvas& top = AddRootCanvas("top root", 300);
    // 300 beats the nested canvas's 200, although that one belongs to another root.
    AddTarget("top root's", top.Object());
    Click({50, 50});
    EXPECT_THAT(pressed, ElementsAre("high", "top root's"));
}

TEST_F(RaycastTest, ASwitchedOffRaycasterKeepsThePointerOffItsCanvasAndThoseInsideIt) {
    Canvas& screen = AddNestedCanvas("screen", 100);
    AddTarget("below", Root());
    AddTarget("on the screen", screen.Object());
    screen.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    Click({50, 50});
    // With the root's raycaster off as well, the second click adds nothing to the journal.
    canvas.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    Click({50, 50});
    EXPECT_THAT(pressed, ElementsAre("below"));
}

TEST_F(RaycastTest, GraphicsThatAreNoRaycastTargetLetThePointerThrough) {
    AddTarget("below", Root());
    // Added last, this target would take the press if it were a raycast target.
    AddTarget("see-through", Root()).RaycastTarget = false;
    Click({50, 50});
    EXPECT_THAT(pressed, ElementsAre("below"));
}

// Notes presses on the world's colliders.
class WorldTouch : public Engine::Component, public Engine::MouseHandler {
public:
    explicit WorldTouch(int& touches) : touches(touches) {}
    void OnMouseDown() override { ++touches; }

private:
    int& touches;
};

TEST_F(RaycastTest, AHitTargetKeepsThePressFromTheWorldAndAMissLeavesItToTheWorld) {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.LocalPosition = {0, 0, -10};
    auto& eye = camera.AddComponent<Engine::Camera>();
    eye.IsMain = true;
    // Half the screen's height makes one world unit one pixel, so the 1000 unit collider around
    // the origin lies under both click points.
    eye.OrthographicSize = Height / 2.0f;
    GameObject& table = GameObject::Create("table");
    table.AddComponent<Engine::BoxCollider>().Size = {1000, 1000, 1};
    int touches = 0;
    table.AddComponent<WorldTouch>(touches);
    // A blocker without handlers still swallows the press.
    AddImage("blocker", Root(), 0, 0, 100, 100, {0, 0, 0, 0});
    Click({50, 50});
    EXPECT_EQ(touches, 0);
    // Outside the blocker's 100 x 100 area, so the press goes on to the collider.
    Click({250, 250});
    EXPECT_EQ(touches, 1);
    EXPECT_THAT(pressed, IsEmpty());
}

} // namespace
