/*
 * Checks the animations that follow a won game, and how they hand over to the win screen.
 * StartWinCelebration creates a celebration from a template name, switches on a trail that keeps
 * earlier frames visible, and calls back once, when the celebration completes or a press on the
 * trail skips it. One celebration lets cards bounce to the floor and completes by itself; the
 * other lays them along lines and waits for a tap. Pure geometry is tested through static
 * functions, the rest by running the frame loop or reading pixels back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CanvasScene.h"
#include "board/AnimateToClipsScript.h"
#include "board/AnimateToLinesScript.h"
#include "board/DontClearWinAnimation.h"
#include "board/Polyline.h"
#include "board/WinCelebration.h"
#include "board/WinCelebrationScene.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Tweens.h"
#include "engine/WorldTransform.h"
#include "gamedata/Preferences.h"
#include "ui/ScreenManager.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Solitaire::Persistence::Entities::Game;
using testing::FloatNear;
using testing::Pointwise;

// Matches the vertex colour that Cards gives its quads, so a pixel of this colour is a pixel of a
// card.
constexpr Engine::Color32 CardColour{200, 30, 30, 255};
constexpr Engine::Color32 Transparent{0, 0, 0, 0};

// A portrait screen whose root canvas is the interface root "UI Panel" with the trail in it, a main camera that
// maps one world unit to one pixel with world (0, 0) at the centre, and cards on a table far behind.
struct WinCelebrationTest : testing::Test, CanvasSceneOf<300, 400> {
    WinCelebrationTest() {
        // Tweens and random numbers are global. Starting both from a known state keeps a test
        // independent of those that ran before it.
        Engine::Tweens::Reset();
        Engine::Random::InitState(7);
        Engine::Screen::SetSize(Width, Height, 160);
        GameObject& cameraObject = GameObject::Create("Main Camera");
        cameraObject.LocalPosition = {0, 0, -10};
        auto& camera = cameraObject.AddComponent<Engine::Camera>();
        camera.IsMain = true;
        // The orthographic size is half the visible height: 200 units above and below the centre
        // fill 400 pixels, which makes one unit one pixel.
        camera.OrthographicSize = Height / 2.0f;
        canvas.Object().Name = "UI Panel";
        // Templates must be registered before a test instantiates a celebration by name.
        RegisterWinAnimationTemplates();
        AddWinTrail(canvas.Object());
        table.LocalPosition = {0, 0, 5000};
    }
    // A tween left running would carry over into the next test.
    ~WinCelebrationTest() override { Engine::Tweens::Reset(); }

    // Member initialisers run before the constructor's body, so the table already exists when the
    // body places it.
    GameObject& table = GameObject::Create("Table");
    // One entry for each time the win screen was asked for, so its size shows whether that
    // happened once.
    std::vector<Game> shown;

    // Each card a 20 x 20 quad on a holder of its own, the later ones nearer.
    std::vector<GameObject*> Cards(int count) {
        std::vector<GameObject*> cards;
        for (int i = 0; i < count; ++i) {
            GameObject& holder = GameObject::Create("Holder" + std::to_string(i), &table);
            holder.LocalPosition = {static_cast<float>(10 * i), 0, static_cast<float>(-i)};
            GameObject& card = GameObject::Create("Card" + std::to_string(i), &holder);
            auto& renderer = card.AddComponent<Engine::MeshRenderer>();
            // The quad's origin is its lower left corner: a card at (0, 0) covers 0 to 20 on both
            // axes.
            renderer.Mesh.Vertices = {{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}};
            renderer.Mesh.Colors.assign(4, Engine::Color{200 / 255.0f, 30 / 255.0f, 30 / 255.0f, 1});
            renderer.Mesh.Triangles = {0, 1, 2, 0, 2, 3};
            cards.push_back(&card);
        }
        return cards;
    }

    // The search includes inactive objects, because the trail must be found even while it is
    // switched off.
    DontClearWinAnimation& Trail() const { return *Root().GetComponentInChildren<DontClearWinAnimation>(true); }
    Engine::Camera& RenderCamera() const {
        return *scene.Find(DontClearWinAnimation::RenderCameraName)->GetComponent<Engine::Camera>();
    }
    // Null when no such celebration is in the scene, which tests use to see that it is gone.
    GameObject* Celebration(const std::string& name) const { return scene.Find(name); }

    void Start(const std::vector<GameObject*>& cards, const std::string& celebration) {
        // A list of one name leaves the choice of celebration no freedom.
        const std::string names[] = {celebration};
        Game game;
        game.Score = 1234;
        StartWinCelebration(cards, game, names, [this](const Game& won) { shown.push_back(won); });
    }

    Engine::Image TrailPixels() {
        backend.Frame().SetTarget(Trail().renderBuffer);
        Engine::Image pixels = backend.Frame().ReadPixels();
        // Setting the target back to null keeps later drawing out of the trail's buffer.
        backend.Frame().SetTarget(nullptr);
        return pixels;
    }
};

TEST_F(WinCelebrationTest, BouncingCardSlidesSidewaysOverFadingBouncesOntoTheFloor) {
    struct Case {
        float t;
        Vector3 expected;
    };
    const float cx = 0.5f;
    const float cy = 0.8f;
    // Sideways the card covers 6.5 units per unit of t, so t = 1.2 gives 7.8. Downwards the bounce
    // depth is blended towards the floor at 6.25 by t, then scaled by 0.8: at t = 0.5 that is
    // (2.25 + 0.5 * 4) * 0.8 = 3.4. From t = 1 on the height stays at the floor, -5.
    for (const Case& c : {Case{0, {0, 0, 0}}, Case{0.1f, {0.65f, -1.69f * 0.8f - 0.1f * (6.25f - 1.69f) * 0.8f, 0}},
                          Case{0.5f, {3.25f, -(2.25f + 0.5f * 4) * 0.8f, 0}}, Case{1, {6.5f, -6.25f * 0.8f, 0}},
                          Case{1.2f, {7.8f, -6.25f * 0.8f, 0}}})
        EXPECT_THAT(AnimateToClipsScript::BouncePosition(c.t, cx, cy), Pointwise(FloatNear(1e-4f), c.expected))
            << "t = " << c.t;
}

TEST_F(WinCelebrationTest, BouncingCardsSetOutOneAfterAnotherTowardsTheHandSideAndCompleteAfterSixSeconds) {
    for (const bool leftHanded : {false, true}) {
        Solitaire::Persistence::Preferences::Instance().SetLeftHandMode(leftHanded);
        const std::vector<GameObject*> cards = Cards(3);
        GameObject& object = *Engine::Templates::Instantiate(WinAnimationTemplates[0]);
        auto& celebration = *object.GetComponent<AnimateToClipsScript>();
        int completed = 0;
        const Engine::Subscription counting = celebration.Completed.Add([&completed] { ++completed; });
        celebration.AnimateWin(cards);
        // The cards are hidden as soon as the animation is asked for, and each reappears when it
        // sets out.
        EXPECT_FALSE(cards[0]->ActiveSelf());
        loop.RunFrames(1);
        EXPECT_TRUE(cards[0]->ActiveSelf());
        EXPECT_FALSE(cards[1]->ActiveSelf());
        loop.RunFor(0.15);
        EXPECT_TRUE(cards[1]->ActiveSelf()) << "0.15 s later";
        EXPECT_FALSE(cards[2]->ActiveSelf());
        loop.RunFor(0.15);
        EXPECT_TRUE(cards[2]->ActiveSelf());
        EXPECT_EQ(cards[0]->LocalPosition[0] < 0, leftHanded);
        // Together with the steps above this makes 5.9 s and one frame, just short of six seconds;
        // the next 0.1 s goes past them.
        loop.RunFor(6 - 0.35 - 0.05);
        EXPECT_EQ(completed, 0);
        loop.RunFor(0.1);
        EXPECT_EQ(completed, 1);
        // The floor differs from card to card, so only its range can be checked: between 0.7 and 1
        // times 6.25 below the start.
        EXPECT_LE(cards[0]->LocalPosition[1], -6.25f * 0.7f) << "resting on its floor";
        EXPECT_GE(cards[0]->LocalPosition[1], -6.25f);
        object.Destroy();
        loop.RunFrames(1);
    }
}

TEST_F(WinCelebrationTest, LinesShareTheCardsByTheirLengthsTheLastTakingTheRest) {
    using Segment = AnimateToLinesScript::Segment;
    // The lengths are 6 and 3, so the first line takes two thirds of the cards, rounded down, and
    // the second the remaining 18.
    const std::vector<Segment> lines{{{0, 0, 0}, {6, 0, 0}}, {{0, 1, 0}, {0, 4, 0}}};
    const std::vector<Vector3> points = AnimateToLinesScript::SpreadOverSegments(lines, 52);
    ASSERT_EQ(points.size(), 52u);
    EXPECT_EQ(points[0], (Vector3{0, 0, 0}));
    EXPECT_EQ(points[33], (Vector3{6, 0, 0})) << "34 = floor(6 / 9 * 52) on the first line";
    EXPECT_EQ(points[34], (Vector3{0, 1, 0}));
    EXPECT_EQ(points[51], (Vector3{0, 4, 0}));
    // Cards sit on both ends of a line, so 18 cards leave 17 gaps over its length of 3.
    EXPECT_THAT(points[35], Pointwise(FloatNear(1e-5f), Vector3{0, 1 + 3.0f / 17, 0}));

    // One card leaves no gap to divide the length by, which makes it a case of its own.
    const std::vector<Vector3> one = AnimateToLinesScript::SpreadOverSegments({{{1, 2, 3}, {5, 2, 3}}}, 1);
    EXPECT_EQ(one, (std::vector<Vector3>{{1, 2, 3}})) << "a single card sits on the start";
    EXPECT_TRUE(AnimateToLinesScript::SpreadOverSegments({}, 5).empty());
}

TEST_F(WinCelebrationTest, LineSegmentsAreTheWorldNodesOfEveryPolylineInHierarchyOrder) {
    GameObject& object = GameObject::Create("Lines");
    object.LocalPosition = {10, 0, 0};
    auto& lines = object.AddComponent<AnimateToLinesScript>();
    GameObject& first = GameObject::Create("First", &object);
    // Three nodes make two segments; the polyline below adds a third from the nodes it has by
    // default.
    first.AddComponent<Polyline>().nodes = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    GameObject& second = GameObject::Create("Second", &object);
    second.SetActive(false);
    second.LocalScale = {2, 2, 2};
    second.AddComponent<Polyline>();
    const auto segments = lines.CollectLineSegments();
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].Start, (Vector3{10, 0, 0}));
    EXPECT_EQ(segments[1].End, (Vector3{11, 1, 0}));
    // The parent's offset and the doubled scale both apply: 10 + 2 * -3 = 4.
    EXPECT_EQ(segments[2].Start, (Vector3{4, 0, 0})) << "inactive lines count, in world space";
}

TEST_F(WinCelebrationTest, LinesCardsFlyInWorldDepthOrderOntoTheirPointsTurningOverTwice) {
    const std::vector<GameObject*> cards = Cards(3);
    GameObject& object = *Engine::Templates::Instantiate(WinAnimationTemplates[1]);
    auto& lines = *object.GetComponent<AnimateToLinesScript>();
    int completed = 0;
    const Engine::Subscription counting = lines.Completed.Add([&completed] { ++completed; });
    // The targets are computed apart from the animation, so the cards can be checked without
    // repeating the geometry of the lines here.
    const std::vector<Vector3> targets = lines.ComputeTargetPositions(3);
    lines.AnimateWin(cards);

    // The nearest card (the last made) comes first.
    EXPECT_EQ(cards[2]->Parent(), &object);
    // The cards are restacked close to the camera, the first of them nearest. The first and the
    // third lie one unit apart.
    EXPECT_FLOAT_EQ(Engine::WorldPosition(*cards[2])[2], -299.5f);
    EXPECT_FLOAT_EQ(Engine::WorldPosition(*cards[0])[2], -298.5f);
    EXPECT_FLOAT_EQ(Engine::WorldPosition(*cards[0])[0], 0) << "the place on the table is kept";

    // The turn starts at 1.5 s and takes 0.25 s, so this is its middle.
    loop.RunFor(1.5 + 0.25 / 2);
    const float halfway = cards[2]->LocalRotation[1];
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 180) << "turning from face up to face down";
    // The rest of the first turn, the whole second one, the third card's delay of 2 * 0.025 s and
    // a margin of 0.1 s.
    loop.RunFor(0.25 / 2 + 0.25 + 2 * 0.025 + 0.1);
    for (size_t i = 0; i < 3; ++i) {
        // Targets are handed out from the nearest card to the farthest, hence the reversed index.
        EXPECT_THAT(Engine::WorldPosition(*cards[2 - i]), Pointwise(FloatNear(1e-3f), targets[i]));
        EXPECT_EQ(cards[i]->LocalScale, (Vector3{0.25f, 0.25f, 1}));
        EXPECT_FLOAT_EQ(cards[i]->LocalRotation[1], 180) << "face up again";
    }
    loop.RunFor(10);
    EXPECT_EQ(completed, 0) << "it waits for a tap";
}

TEST_F(WinCelebrationTest, WinScreenShowsOnceWhenTheCelebrationCompletes) {
    Start(Cards(2), WinAnimationTemplates[0]);
    EXPECT_TRUE(Trail().Object().ActiveSelf());
    loop.RunFor(6.1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Score, 1234);
    EXPECT_EQ(Celebration(WinAnimationTemplates[0]), nullptr);
    // Raised directly, as a press would do. The finished celebration must have let go of the
    // trail, or the win screen would show twice.
    Trail().Skipped.Raise();
    EXPECT_EQ(shown.size(), 1u) << "a tap afterwards does nothing more";
}

TEST_F(WinCelebrationTest, PressOnTheTrailSkipsToTheWinScreenOnceTakingTheFlyingCardsAlong) {
    const std::vector<GameObject*> cards = Cards(2);
    Start(cards, WinAnimationTemplates[1]);
    // The card is about to be destroyed, so a handle is kept that can still be asked whether it
    // lives.
    const Engine::ObjectHandle<GameObject> card = cards[0];
    loop.RunFrames(1);
    Press({150, 200});
    Release({150, 200});
    ASSERT_EQ(shown.size(), 1u);
    // The win screen came with the press itself, but the destruction is checked only after a frame
    // has run.
    loop.RunFrames(1);
    EXPECT_FALSE(card.Alive()) << "destroyed with the celebration";
    Press({150, 200});
    EXPECT_EQ(shown.size(), 1u);
    // The one handler that remains is not the celebration's; a leftover would make two.
    EXPECT_EQ(Trail().Skipped.HandlerCount(), 1u) << "an ended celebration leaves no handler on the trail";
}

TEST_F(WinCelebrationTest, WithoutTrailOrCelebrationTheWinScreenShowsAtOnce) {
    Start(Cards(1), "WinAnimationMissing");
    // No frame has run since the start, so the win screen must come from within the call.
    EXPECT_EQ(shown.size(), 1u);
    Trail().Object().Destroy();
    loop.RunFrames(1);
    Start(Cards(1), WinAnimationTemplates[0]);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(Celebration(WinAnimationTemplates[0]), nullptr);
}

TEST_F(WinCelebrationTest, TrailKeepsWhatItsCameraDrewUntilItIsSwitchedOff) {
    const std::vector<GameObject*> cards = Cards(1);
    Trail().EnableDontClearAnimation();
    EXPECT_TRUE(RenderCamera().Enabled());
    EXPECT_EQ(Trail().renderBuffer->Width(), Width);
    EXPECT_EQ(At(TrailPixels(), 5, 5), Transparent);
    // The trail's camera draws what lies on its own layer, so the card has to be moved there to
    // leave a mark.
    for (Engine::Renderer* renderer : cards[0]->GetComponentsInChildren<Engine::Renderer>())
        renderer->Layer = DontClearWinAnimation::TrailLayer;

    Render();
    cards[0]->LocalPosition = {-100, -100, 0};
    Render();
    const Engine::Image pixels = TrailPixels();
    // World (0, 0) is pixel (150, 200), so the card first covered 150 to 170 across and 200 to 220
    // in height. Moved by -100 on both axes it covers 50 to 70 and 100 to 120.
    EXPECT_EQ(At(pixels, 155, 205), CardColour) << "where the card was";
    EXPECT_EQ(At(pixels, 55, 105), CardColour) << "where it is";
    EXPECT_EQ(At(pixels, 100, 300), Transparent);

    Trail().DisableDontClearAnimation();
    EXPECT_FALSE(Trail().Object().ActiveSelf());
    EXPECT_FALSE(RenderCamera().Enabled());
    // While the trail runs, its camera must not clear between frames; switching it off has to
    // bring normal clearing back.
    EXPECT_EQ(RenderCamera().ClearFlags, Engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(Trail().renderBuffer, nullptr);
}

TEST_F(WinCelebrationTest, TurningTheScreenRefitsTheTrailAndClearsIt) {
    auto& screens = Root().AddComponent<Velmora::ScreenManager>();
    Trail().EnableDontClearAnimation();
    const auto first = Trail().renderBuffer;
    // Width and height change places as on a turned device. The event is raised by hand afterwards
    // to announce the change.
    Engine::Screen::SetSize(Height, Width, 160);
    screens.ScreenChanged.Raise();
    // A different buffer is also what removes the old trail, as nothing drawn before is in it.
    ASSERT_NE(Trail().renderBuffer, first);
    EXPECT_EQ(Trail().renderBuffer->Width(), Height);
    // The camera must be pointed at the new buffer too, or it would go on drawing into the old
    // one.
    EXPECT_EQ(RenderCamera().TargetTexture, Trail().renderBuffer);

    Trail().DisableDontClearAnimation();
    screens.ScreenChanged.Raise();
    EXPECT_EQ(Trail().renderBuffer, nullptr) << "switched off, it no longer follows the screen";
}

} // namespace
