/*
 * Checks that a curve interpolates between its keys and that sampling a clip writes the curve
 * values into a tree of objects. The two sampling tests create a scene before its objects, pose
 * them once by hand with no frame loop, and compare the resulting fields. A curve finds its object
 * by a path from the sampled root, and the empty path means the root itself.
 */
#include <gtest/gtest.h>

#include "engine/AnimationClip.h"
#include "engine/ColorTarget.h"
#include "engine/Scene.h"

namespace {

using Engine::AnimatedProperty;
using Engine::AnimationClip;
using Engine::AnimationCurve;
using Engine::GameObject;

class Tint : public Engine::Component, public Engine::ColorTarget {
public:
    std::array<float, 4> Rgba{0.1f, 0.2f, 0.3f, 0.4f};

    std::array<float, 4> GetColor() const override { return Rgba; }
    void SetColor(const std::array<float, 4>& rgba) override { Rgba = rgba; }
};

TEST(AnimationClipTest, CurveInterpolatesLinearlyAndHoldsItsEnds) {
    // The keys are given out of order, yet they are evaluated by time. Time 2 lies halfway between
    // 10 at time 1 and 0 at time 3, so it gives 5.
    const AnimationCurve curve{{3, 0}, {0, 0}, {1, 10}};
    const struct {
        double Time;
        float Value;
    } cases[] = {{-1, 0}, {0, 0}, {0.25, 2.5f}, {1, 10}, {2, 5}, {3, 0}, {9, 0}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(curve.Evaluate(c.Time), c.Value) << "at " << c.Time;
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(1), 0);
}

TEST(AnimationClipTest, SamplePosesPositionScaleColourAndAlphaOfTheObjectAndItsDescendants) {
    Engine::Scene scene;
    GameObject& root = GameObject::Create("Root");
    GameObject& panel = GameObject::Create("Panel", &GameObject::Create("Window", &root));
    Tint& tint = panel.AddComponent<Tint>();
    const AnimationClip clip{"Open",
                             1,
                             false,
                             {{"", AnimatedProperty::PositionY, {{0, 0}, {1, 4}}},
                              {"", AnimatedProperty::ScaleX, {{0, 1}, {1, 3}}},
                              {"Window/Panel", AnimatedProperty::ColorG, {{0, 0}, {1, 1}}},
                              {"Window/Panel", AnimatedProperty::Alpha, {{0, 1}, {1, 0}}}}};

    // Halfway through, y is 2, the x scale is 2, and green and alpha are 0.5. Red and blue have no
    // curve and must keep 0.1 and 0.3.
    clip.Sample(root, 0.5);

    EXPECT_EQ(root.LocalPosition, (std::array<float, 3>{0, 2, 0}));
    EXPECT_EQ(root.LocalScale, (std::array<float, 3>{2, 1, 1}));
    EXPECT_EQ(tint.Rgba, (std::array<float, 4>{0.1f, 0.5f, 0.3f, 0.5f}));
}

TEST(AnimationClipTest, CurvesWithoutTheirObjectOrColourTargetChangeNothing) {
    Engine::Scene scene;
    GameObject& root = GameObject::Create("Root");
    // Neither curve has a receiver: no child is called Missing, and the root has no colour target
    // to take the alpha.
    const AnimationClip clip{
        "Fade",
        1,
        false,
        {{"Missing", AnimatedProperty::PositionX, {{0, 5}}}, {"", AnimatedProperty::Alpha, {{0, 0}}}}};

    clip.Sample(root, 0.5);

    EXPECT_EQ(root.LocalPosition, (std::array<float, 3>{0, 0, 0}));
}

} // namespace
