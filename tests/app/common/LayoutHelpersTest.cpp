/*
 * Checks the small layout components on a 720 x 1280 canvas, and the MyUtils helpers without one.
 * A canvas test builds an object, attaches the component, sets its fields and then runs frames,
 * changes a preference or toggles the object, depending on what the component reacts to. The
 * results are read back from the anchors, scale, colour or active state. Preferences, screen size
 * and safe area are set through global state, so a test that depends on one sets it itself before
 * it looks at the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CanvasScene.h"
#include "app/common/BackgroundUIScript.h"
#include "app/common/LeftHandInverseScript.h"
#include "app/common/MyUtils.h"
#include "app/common/PlatformEnable.h"
#include "app/common/RectTransformSettings.h"
#include "app/common/RefreshLayoutGroupOnStart.h"
#include "app/common/SafeArea.h"
#include "app/common/ScreenShapeLayout.h"
#include "app/common/UndoButtonState.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/ui/LayoutGroup.h"
#include "gamedata/Preferences.h"
#include "ui/ScreenManager.h"

namespace {

using Engine::Vector2;
using Engine::UI::RectTransform;
using Solitaire::Persistence::Preferences;

// The canvas size is what the expected fractions divide by: 720 for horizontal anchors and 1280
// for vertical ones.
class LayoutHelpersTest : public testing::Test, protected CanvasSceneOf<720, 1280> {
protected:
    // Without a parent the new object goes directly under the canvas root.
    RectTransform& AddRect(const std::string& name, Engine::GameObject* parent = nullptr) {
        return Engine::GameObject::Create(name, parent ? parent : &Root()).AddComponent<RectTransform>();
    }
};

TEST_F(LayoutHelpersTest, TheSafeAreaOnTopOnlyMovesOnlyTheTopEdgeBelowANotch) {
    // The rectangle starts at y = 30 and is 1170 high, so it ends at 1200 and leaves 80 pixels for
    // the notch. The margins at the left, right and bottom are there to show that the Top mode
    // ignores them.
    Engine::Screen::SetSafeArea({10, 30, 700, 1170});
    auto& rect = AddRect("Safe");
    rect.Object().AddComponent<SafeArea>().mode = SafeAreaMode::Top;
    loop.RunFrames(1);
    EXPECT_EQ(rect.AnchorMin(), (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(rect.AnchorMax().X, 1);
    EXPECT_FLOAT_EQ(rect.AnchorMax().Y, 1200.0f / 1280);
}

TEST_F(LayoutHelpersTest, TheSafeAreaOnEveryEdgeFitsTheSafeRectangle) {
    Engine::Screen::SetSafeArea({10, 30, 700, 1170});
    auto& rect = AddRect("Safe");
    // The modes are flags, and each one moves its own edge. The right edge, for example, comes
    // from 10 + 700 = 710 of 720.
    rect.Object().AddComponent<SafeArea>().mode =
        SafeAreaMode::Top | SafeAreaMode::Right | SafeAreaMode::Bottom | SafeAreaMode::Left;
    loop.RunFrames(1);
    EXPECT_FLOAT_EQ(rect.AnchorMin().X, 10.0f / 720);
    EXPECT_FLOAT_EQ(rect.AnchorMin().Y, 30.0f / 1280);
    EXPECT_FLOAT_EQ(rect.AnchorMax().X, 710.0f / 720);
    EXPECT_FLOAT_EQ(rect.AnchorMax().Y, 1200.0f / 1280);
}

// A rect off to one side with three children, under all three mirrors.
struct Mirrored {
    // A reference to the live rect, so that Layout() shows its present state each time it is
    // called.
    RectTransform& rect;
    std::vector<std::string> Children() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < rect.Object().ChildCount(); ++i)
            names.push_back(rect.Object().Child(i).Name);
        return names;
    }
    // Puts the mirrored values in one line: the horizontal anchors, the horizontal position, the
    // pivot, the horizontal scale and the children in order. The stream prints six significant
    // digits, so the rounding error of 1 - 0.8f does not show and the text reads 0.2.
    std::string Layout() const {
        std::ostringstream text;
        text << rect.AnchorMin().X << "," << rect.AnchorMax().X << " " << rect.AnchoredPosition().X << " "
             << rect.Pivot().X << " " << rect.Object().LocalScale[0];
        for (const std::string& child : Children())
            text << " " << child;
        return text.str();
    }
};

// Mirroring turns x into 1 - x for the anchors and the pivot, and changes the sign of the position
// and the scale: 0.8 becomes 0.2, pivot 1 becomes 0 and -20 becomes 20. The scripts are added
// last, when the values and children they mirror are in place.
Mirrored AddMirrored(Engine::GameObject& root) {
    auto& rect = Engine::GameObject::Create("Side", &root).AddComponent<RectTransform>();
    rect.SetAnchorMin({0.8f, 0.25f});
    rect.SetAnchorMax({0.8f, 0.75f});
    rect.SetPivot({1, 0.5f});
    rect.SetAnchoredPosition({-20, 5});
    for (const char* name : {"A", "B", "C"})
        Engine::GameObject::Create(name, &rect.Object()).AddComponent<RectTransform>();
    rect.Object().AddComponent<AnchorAndPivotInverseScript>();
    rect.Object().AddComponent<SiblingInverseScript>();
    rect.Object().AddComponent<XScaleInverseScript>();
    return {rect};
}

TEST_F(LayoutHelpersTest, LeftHandModeMirrorsTheLayoutAndSwitchingBackRestoresIt) {
    const Mirrored side = AddMirrored(Root());
    const std::string first = side.Layout();
    EXPECT_EQ(first, "0.8,0.8 -20 1 1 A B C");

    // No frame runs before the check, so the change of the setting itself has to reach the three
    // scripts.
    Preferences::Instance().SetLeftHandMode(true);
    EXPECT_EQ(side.Layout(), "0.2,0.2 20 0 -1 C B A");
    EXPECT_FLOAT_EQ(side.rect.AnchorMin().Y, 0.25f) << "the vertical layout stays";

    Preferences::Instance().SetLeftHandMode(false);
    EXPECT_EQ(side.Layout(), first);
}

TEST_F(LayoutHelpersTest, ObjectsMadeInLeftHandModeStartMirrored) {
    Preferences::Instance().SetLeftHandMode(true);
    const Mirrored side = AddMirrored(Root());
    EXPECT_EQ(side.Layout(), "0.2,0.2 20 0 -1 C B A");
    // The mirroring is a toggle in effect: applied twice it would give the right-hand layout
    // again. Setting the value it already has must therefore do nothing.
    Preferences::Instance().SetLeftHandMode(true);
    EXPECT_EQ(side.Layout(), "0.2,0.2 20 0 -1 C B A") << "no change, no flip";
}

// A screen size in pixels and the scale expected for it, the same on both axes.
struct AspectCase {
    int width;
    int height;
    float scale;
};

// LayoutHelpersTest already brings testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UIAspectScalerTest : public LayoutHelpersTest, public testing::WithParamInterface<AspectCase> {};

TEST_P(UIAspectScalerTest, ScalesLinearlyBetweenFourByThreeAndSixteenByNine) {
    Engine::SystemInfo::SetScreen(GetParam().width, GetParam().height, 160);
    auto& scaler = AddRect("Scaled").Object().AddComponent<UIAspectScaler>();
    // Each pair holds an aspect ratio and the scale that belongs to it. The ratio is the long side
    // over the short one, so 768 x 1024 and 1024 x 768 both give 0.8. A ratio of 1.6 gives 0.8 +
    // 0.6 * 0.4 = 1.04. Ratios beyond the ends keep the end's scale: 1080 x 2400 stays at 1.2 and
    // 600 x 600 at 0.8.
    scaler.ratioScaleMin = {4.0f / 3, 0.8f};
    scaler.ratioScaleMax = {16.0f / 9, 1.2f};
    loop.RunFrames(1);
    EXPECT_NEAR(scaler.Object().LocalScale[0], GetParam().scale, 1e-4);
    EXPECT_NEAR(scaler.Object().LocalScale[1], GetParam().scale, 1e-4);
    EXPECT_EQ(scaler.Object().LocalScale[2], 1);
}

// 16:10 is 1.6, which lies 60 % of the way from 4:3 to 16:9.
INSTANTIATE_TEST_SUITE_P(Screens, UIAspectScalerTest,
                         testing::Values(AspectCase{768, 1024, 0.8f}, AspectCase{1024, 768, 0.8f},
                                         AspectCase{720, 1280, 1.2f}, AspectCase{1280, 720, 1.2f},
                                         AspectCase{1080, 2400, 1.2f}, AspectCase{1600, 1000, 1.04f},
                                         AspectCase{600, 600, 0.8f}));

TEST_F(LayoutHelpersTest, TheAnchorOffsetAppliesUprightOnly) {
    Root().AddComponent<Velmora::ScreenManager>();
    auto& rect = AddRect("Offset");
    auto& offset = rect.Object().AddComponent<AspectAnchorOffset>();
    offset.portraitOffset = {0, 0.1f};
    offset.rectTransform = rect;
    loop.RunFrames(1);
    EXPECT_EQ(rect.AnchorMin(), (Vector2{0, 0.1f}));
    // A turn of the device is told in two parts, the orientation and the swapped screen size. The
    // half second afterwards leaves time for the change to arrive at the anchors.
    Engine::Screen::ReportOrientation(Engine::ScreenOrientation::LandscapeLeft);
    Engine::SystemInfo::SetScreen(1280, 720, 160);
    loop.RunFor(0.5);
    EXPECT_EQ(rect.AnchorMin(), (Vector2{0, 0}));
}

TEST_F(LayoutHelpersTest, TheLayoutGroupSitsOutTheFirstFrameOnly) {
    auto& rect = AddRect("Row");
    auto& group = rect.Object().AddComponent<Engine::UI::HorizontalLayoutGroup>();
    rect.Object().AddComponent<RefreshLayoutGroupOnStart>();
    // The group is off after one frame and on again after the next, so the two single frames must
    // not be merged into one run.
    loop.RunFrames(1);
    EXPECT_FALSE(group.Enabled());
    loop.RunFrames(1);
    EXPECT_TRUE(group.Enabled());
}

TEST_F(LayoutHelpersTest, PlatformEnableKeepsOnlyTheAndroidBuildsObjects) {
    Engine::GameObject* android = nullptr;
    Engine::GameObject* other = nullptr;
    {
        // The flags are set after AddComponent but inside the batch, and the checks follow with no
        // frame in between. The components must therefore have acted on their flags by the time
        // the batch has closed.
        Engine::Scene::Batch batch(scene);
        android = &Engine::GameObject::Create("Android", &Root());
        android->AddComponent<PlatformEnable>().Android = true;
        other = &Engine::GameObject::Create("Other", &Root());
        other->AddComponent<PlatformEnable>().iOS = true;
    }
    EXPECT_TRUE(android->ActiveSelf());
    EXPECT_FALSE(other->ActiveSelf());
}

TEST_F(LayoutHelpersTest, TheStartLogoFadesOutInTwoSecondsAndStaysHidden) {
    auto& logo = AddImage("Logo", Root(), 0, 0, 100, 100, {1, 1, 1, 1});
    Root().AddComponent<BackgroundUIScript>().companyLogo = logo;
    // Half of the two-second fade leaves an alpha of about 0.5. The next 1.1 seconds end just
    // after the fade, and the last second shows that nothing brings the logo back.
    loop.RunFor(1);
    EXPECT_NEAR(logo.Color.A, 0.5f, 0.02f);
    EXPECT_TRUE(logo.Object().ActiveSelf());
    loop.RunFor(1.1);
    EXPECT_FALSE(logo.Object().ActiveSelf());
    loop.RunFor(1);
    EXPECT_FALSE(logo.Object().ActiveSelf());
}

TEST_F(LayoutHelpersTest, RectSettingsPutBackAnchorsAndPosition) {
    auto& rect = AddRect("Kept");
    rect.SetAnchorMin({0.1f, 0.2f});
    rect.SetAnchorMax({0.3f, 0.4f});
    rect.SetAnchoredPosition({5, 6});
    // The values are taken when the object is built, so the changes made to the rect below do not
    // alter them.
    const RectTransformSettings kept(rect);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetAnchoredPosition({0, 0});
    kept.ApplyTo(rect);
    EXPECT_EQ(rect.AnchorMin(), (Vector2{0.1f, 0.2f}));
    EXPECT_EQ(rect.AnchorMax(), (Vector2{0.3f, 0.4f}));
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{5, 6}));
}

TEST_F(LayoutHelpersTest, TheUndoButtonLooksAsTheSettingSays) {
    Preferences::Instance().SetAllowUndo(false);
    Engine::GameObject& object = Engine::GameObject::Create("Undo", &Root());
    auto& label = Engine::GameObject::Create("Label", &object).AddComponent<Engine::UI::Label>();
    auto& icon = Engine::GameObject::Create("Icon", &object).AddComponent<Engine::UI::Image>();
    auto& state = object.AddComponent<UndoButtonState>();
    state.label = label;
    state.icon = icon;
    // The sprites differ in width alone, 1 for enabled and 2 for disabled, which is how the checks
    // below tell them apart.
    const auto sprite = [](float size) {
        Engine::Sprite made;
        made.Rect = {0, 0, size, size};
        return made;
    };
    state.enabledSprite = sprite(1);
    state.disabledSprite = sprite(2);
    // The label, icon and sprites were assigned after the component was added. Switching the
    // object off and on makes it apply the stored setting with them in place.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(label.Color, state.disabledTextColour);
    EXPECT_EQ(icon.Sprite->Rect.Width, 2);

    // Only the event is raised; the stored setting is still false. The look has to follow the
    // value that the event carries.
    Preferences::onUndoChanged.Raise(true);
    EXPECT_EQ(label.Color, state.enabledTextColour);
    EXPECT_EQ(icon.Sprite->Rect.Width, 1);

    object.SetActive(false);
    Preferences::onUndoChanged.Raise(false);
    EXPECT_EQ(label.Color, state.enabledTextColour) << "a disabled button no longer listens";
}

TEST(MyUtilsTest, UnixTimesRoundTripAndTruncateTowardZero) {
    const Engine::Clock::UtcTime time = MyUtils::UnixTimeToUtcDateTime(1767225600);
    EXPECT_EQ(MyUtils::UtcDateTimeToUnixTime(time), 1767225600);
    // 1.9 seconds count as 1 after the epoch, and 1.9 seconds before it count as -1, where
    // rounding down would give -2.
    EXPECT_EQ(MyUtils::UtcDateTimeToUnixTime(time + std::chrono::milliseconds(1900)), 1767225601);
    EXPECT_EQ(MyUtils::UtcDateTimeToUnixTime(MyUtils::UnixDefaultUtcTime - std::chrono::milliseconds(1900)), -1);
}

TEST(MyUtilsTest, TheUltraEasyDeckHoldsEveryCardOnce) {
    std::set<std::string> cards;
    // The deck is a text of rank:suit entries separated by commas, with ranks 2 to 14 and suits 0
    // to 3. The set drops repeats, so its size counts different entries.
    std::stringstream deck{std::string(MyUtils::UltraEasyDeck)};
    for (std::string card; std::getline(deck, card, ',');)
        cards.insert(card);
    EXPECT_EQ(cards.size(), 52u);
    for (int rank = 2; rank <= 14; ++rank)
        for (int suit = 0; suit < 4; ++suit)
            EXPECT_TRUE(cards.count(std::to_string(rank) + ":" + std::to_string(suit))) << rank << ":" << suit;
}

TEST(MyUtilsTest, TheAspectRatioIsTheLongSideOverTheShortOne) {
    // 1440 / 720 is 2 and counts as ultra-wide, while 16:9, about 1.78, does not. The second
    // screen lies on its side to show that the orientation does not matter.
    Engine::SystemInfo::SetScreen(720, 1440, 160);
    EXPECT_FLOAT_EQ(MyUtils::AspectRatio(), 2);
    EXPECT_TRUE(MyUtils::IsUltraWideScreen());
    Engine::SystemInfo::SetScreen(1280, 720, 160);
    EXPECT_NEAR(MyUtils::AspectRatio(), 1.7778f, 1e-4);
    EXPECT_FALSE(MyUtils::IsUltraWideScreen());
}

} // namespace
