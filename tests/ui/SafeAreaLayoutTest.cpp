/*
 * Checks how a panel is padded for screen insets and ad banners, and how the screen's offsets are
 * read from a Java class. The panel tests share one rectangle with known starting numbers, change
 * the screen or the banner type, let the loop run and compare the padded property with a worked
 * value. The provider tests register a fake class on the Java bridge and compare its answers with
 * those worked out from the engine's safe area. Screen, banner source and provider hold static
 * state, so the tests set or clear what they depend on.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiScene.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/AdBanner.h"
#include "ui/IPhoneXCheck.h"
#include "ui/ScreenConfigsProvider.h"
#include "ui/ScreenManager.h"
#include "ui/UIPaddingInPixels.h"

namespace Velmora {
namespace {

using Engine::Screen;
using Engine::Vector2;
using Engine::UI::LayoutElement;
using Engine::UI::RectTransform;
using Engine::UI::VerticalLayoutGroup;

struct SafeAreaLayoutTest : testing::Test, UiScene {
    // Members are initialised in the order they are declared, so the manager is on the root before
    // the panel is built.
    ScreenManager& manager = Root().AddComponent<ScreenManager>();
    // The rectangle starts with offsets (10, 20) and (110, 70), as 10 + 100 = 110 and 20 + 50 =
    // 70. The expected values below build on these numbers.
    RectTransform& panel = [this]() -> RectTransform& {
        RectTransform& rect = Add("panel", Root(), 10, 20, 100, 50);
        rect.Object().AddComponent<LayoutElement>().SetPreferredHeight(40);
        rect.Object().GetComponent<LayoutElement>()->SetMinHeight(30);
        rect.Object().AddComponent<VerticalLayoutGroup>().SetPadding({1, 2, 3, 4});
        return rect;
    }();

    // The type source is static, so without this reset a banner chosen by one test would still
    // apply in the next.
    ~SafeAreaLayoutTest() override { AdBanner::SetTypeSource(nullptr); }

    // The padded property of each mode, as one number.
    float Read(IPhoneXCheck::Mode mode) const {
        const auto* element = panel.Object().GetComponent<LayoutElement>();
        const auto* group = panel.Object().GetComponent<VerticalLayoutGroup>();
        switch (mode) {
        case IPhoneXCheck::Mode::Position: return panel.AnchoredPosition().Y;
        case IPhoneXCheck::Mode::PreferredHeight: return element->PreferredHeight();
        case IPhoneXCheck::Mode::TopPadding: return panel.OffsetMax().Y;
        case IPhoneXCheck::Mode::BottomPadding: return panel.OffsetMin().Y;
        case IPhoneXCheck::Mode::LayoutGroupTopPadding: return static_cast<float>(group->Padding().Top);
        case IPhoneXCheck::Mode::LayoutGroupBottomPadding: return static_cast<float>(group->Padding().Bottom);
        case IPhoneXCheck::Mode::Height: return panel.SizeDelta().Y;
        case IPhoneXCheck::Mode::MinHeight: return element->MinHeight();
        case IPhoneXCheck::Mode::Width: return panel.SizeDelta().X;
        }
        // Reached only for a value that is none of the modes above, since the switch has no
        // default.
        return 0;
    }
};

TEST_F(SafeAreaLayoutTest, EachModePadsItsPropertyOnceWhileTheInsetExists) {
    struct Case {
        IPhoneXCheck::Mode mode;
        IPhoneXCheck::SafeArea edge;
        // Both are absolute values of the property, not differences: a position of 20 with 10.7 of
        // padding becomes 30.7.
        float before, padded;
    };
    // The layout group pads whole units: 10.7 adds 10, and taking it back subtracts 10 again.
    const Case cases[] = {
        {IPhoneXCheck::Mode::Position, IPhoneXCheck::SafeArea::Top, 20, 30.7f},
        {IPhoneXCheck::Mode::PreferredHeight, IPhoneXCheck::SafeArea::Bottom, 40, 50.7f},
        {IPhoneXCheck::Mode::TopPadding, IPhoneXCheck::SafeArea::Top, 70, 80.7f},
        {IPhoneXCheck::Mode::BottomPadding, IPhoneXCheck::SafeArea::Bottom, 20, 30.7f},
        {IPhoneXCheck::Mode::LayoutGroupTopPadding, IPhoneXCheck::SafeArea::Top, 3, 13},
        {IPhoneXCheck::Mode::LayoutGroupBottomPadding, IPhoneXCheck::SafeArea::Bottom, 4, 14},
        {IPhoneXCheck::Mode::Height, IPhoneXCheck::SafeArea::Top, 50, 60.7f},
        {IPhoneXCheck::Mode::MinHeight, IPhoneXCheck::SafeArea::Bottom, 30, 40.7f},
        {IPhoneXCheck::Mode::Width, IPhoneXCheck::SafeArea::Top, 100, 110.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The case before leaves a full-screen safe area behind, so each one begins again with
        // none set.
        Screen::ClearSafeArea();
        auto& check = panel.Object().AddComponent<IPhoneXCheck>();
        // The fields are filled in before the first frame runs, so the component's first check
        // already sees them.
        check.mode = c.mode;
        check.safeArea = c.edge;
        check.padding = 10.7f;
        loop.RunFrames(1);
        EXPECT_FLOAT_EQ(Read(c.mode), c.before) << "no inset, no padding";

        // The rectangle is inset at both ends, by 15 at the bottom and 40 - 15 = 25 at the top, so
        // it serves the Top and the Bottom cases alike. The amount added is the component's
        // padding, not the size of the inset.
        Screen::SetSafeArea({0, 15, Width, Height - 40});
        check.CanvasChangedHandler();
        // A second call with the inset unchanged must not add again: the position stays at 30.7
        // and does not reach 41.4.
        check.CanvasChangedHandler();
        EXPECT_FLOAT_EQ(Read(c.mode), c.padded) << "padded once";

        // A safe area covering the whole screen leaves no inset, so the handler has to restore the
        // starting value.
        Screen::SetSafeArea({0, 0, Width, Height});
        check.CanvasChangedHandler();
        EXPECT_FLOAT_EQ(Read(c.mode), c.before) << "taken back";
        // All cases share one panel, so the old check must be gone before the next is added, or
        // both would react to the same inset.
        check.Destroy();
        loop.RunFrames(1);
    }
}

TEST_F(SafeAreaLayoutTest, AnInsetAppearingLaterPadsAtTheNextScreenCheck) {
    auto& check = panel.Object().AddComponent<IPhoneXCheck>();
    // Mode and edge keep their defaults, which the last assertion shows to pad the anchored
    // position for an inset at the top: 20 + 5 = 25.
    check.padding = 5;
    loop.RunFrames(1);
    EXPECT_FALSE(check.adjustmentEnabled);

    Screen::SetSafeArea({0, 0, Width, Height - 30});
    // Only the density differs, which is enough to count as a change while the panel's geometry
    // stays the same.
    Screen::SetSize(Width, Height, Dpi * 2); // a check raises only on a change
    // The handler is not called by hand here, so the padding has to come from the periodic screen
    // check within this time.
    loop.RunFor(0.4);
    EXPECT_TRUE(check.adjustmentEnabled);
    EXPECT_FLOAT_EQ(panel.AnchoredPosition().Y, 25);
}

TEST_F(SafeAreaLayoutTest, ASafeAreaSettingOfZeroLogsAtEveryCheckAndNeverPads) {
    // Both edges are inset, so it is the setting alone that keeps the panel from being padded.
    Screen::SetSafeArea({0, 15, Width, Height - 40});
    Engine::LogCapture log;
    auto& check = panel.Object().AddComponent<IPhoneXCheck>();
    // Zero is neither Top nor Bottom, so it takes a cast to produce it.
    check.safeArea = static_cast<IPhoneXCheck::SafeArea>(0);
    check.padding = 5;
    loop.RunFrames(1);
    check.CanvasChangedHandler();
    // One message comes from the check in the first frame and one from the direct call, so the
    // warning is not limited to once.
    EXPECT_EQ(log.Count("[IPhoneXCheck] Please update safe area value to either Top or Bottom"), 2u);
    EXPECT_FLOAT_EQ(panel.AnchoredPosition().Y, 20);
}

TEST_F(SafeAreaLayoutTest, BannerPaddingMovesTheModesEdgeInCanvasUnitsAndReplacesItself) {
    struct Case {
        const char* name;
        UIPaddingInPixels::Mode mode;
        BannerType banner;
        bool adaptive;
        // The padding pushes an edge inwards, except for Height, which grows the top: 70 - 60 = 10
        // for top, 10 + 60 = 70 for left, 110 - 60 = 50 for right, but 70 + 60 = 130 for height.
        // The big banner gives 20 + 90 = 110, with no adaptive scaling although the flag is set.
        Vector2 offsetMin, offsetMax;
    };
    // 60 units at one pixel each over the 400 pixel height are 60 canvas units; over the 300 pixel width, 60.
    // Adaptive: 60 x 300 / 320 = 56.25.
    const Case cases[] = {
        {"top", UIPaddingInPixels::Mode::TopPadding, BannerType::Banner, false, {10, 20}, {110, 10}},
        {"left", UIPaddingInPixels::Mode::LeftPadding, BannerType::Banner, false, {70, 20}, {110, 70}},
        {"bottom", UIPaddingInPixels::Mode::BottomPadding, BannerType::Banner, false, {10, 80}, {110, 70}},
        {"right", UIPaddingInPixels::Mode::RightPadding, BannerType::Banner, false, {10, 20}, {50, 70}},
        {"height", UIPaddingInPixels::Mode::Height, BannerType::Banner, false, {10, 20}, {110, 130}},
        {"adaptive", UIPaddingInPixels::Mode::BottomPadding, BannerType::Banner, true, {10, 76.25f}, {110, 70}},
        {"big banner", UIPaddingInPixels::Mode::BottomPadding, BannerType::BigBanner, true, {10, 110}, {110, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the rectangle back to its starting numbers, so that no case depends on the ones
        // before it.
        panel.SetAnchoredPosition({10, 20});
        panel.SetSizeDelta({100, 50});
        // The banner is captured by value because the source stays installed until the fixture is
        // destroyed, when the table of cases no longer exists.
        AdBanner::SetTypeSource([banner = c.banner] { return banner; });
        auto& padding = panel.Object().AddComponent<UIPaddingInPixels>();
        padding.mode = c.mode;
        padding.smallBannerPadding = 60;
        padding.bigBannerPadding = 90;
        padding.adjustForAdaptiveBanners = c.adaptive;
        loop.RunFrames(1);
        // Repeats the update after the first frame: the new padding must replace the old, so the
        // bottom edge stays at 80 instead of moving to 140.
        padding.UpdatePadding();
        EXPECT_FLOAT_EQ(panel.OffsetMin().X, c.offsetMin.X);
        EXPECT_FLOAT_EQ(panel.OffsetMin().Y, c.offsetMin.Y);
        EXPECT_FLOAT_EQ(panel.OffsetMax().X, c.offsetMax.X);
        EXPECT_FLOAT_EQ(panel.OffsetMax().Y, c.offsetMax.Y);
        padding.Destroy();
        loop.RunFrames(1);
    }
}

TEST(BannerPaddingTest, AnUnknownScaleOrExtentPadsNothing) {
    // 50 units at a scale of 2 are 100 pixels, a quarter of the 400 pixel extent, so the result is
    // a quarter of the canvas: 75 and 100. A scale or extent of zero gives a zero offset.
    EXPECT_EQ(UIPaddingInPixels::CanvasOffset(50, 2, 400, {300, 400}), (Vector2{75, 100}));
    EXPECT_EQ(UIPaddingInPixels::CanvasOffset(50, 0, 400, {300, 400}), (Vector2{}));
    EXPECT_EQ(UIPaddingInPixels::CanvasOffset(50, 2, 0, {300, 400}), (Vector2{}));
}

struct ScreenConfigsProviderTest : testing::Test {
    // These two numbers return as the last two values of the configs that are worked out from the
    // engine.
    ScreenConfigsProviderTest() { Screen::SetSize(1080, 1920, 400); }
    // The provider keeps the Java object it obtained in static state, which would otherwise carry
    // over into the next test.
    ~ScreenConfigsProviderTest() override { ScreenConfigsProvider::UnitTestCleanup(); }

    // A safe-area class answering each getter with its value, or throwing for the one named failing.
    static void RegisterSafeArea(const char* failing = "") {
        auto object = std::make_shared<Engine::JavaObject>("com.AndroidSafeArea");
        const std::pair<const char*, int> answers[] = {{"getTopOffset", 80},    {"getRightOffset", 0},
                                                       {"getBottomOffset", 40}, {"getLeftOffset", 10},
                                                       {"getWidth", 1080},      {"getHeight", 1920}};
        // The name is copied into a string for the handler, but failing is kept as a plain
        // pointer, so callers must pass text that outlives the registration, such as a literal.
        for (const auto& [method, value] : answers)
            object->Method(method, [method = std::string(method), value, failing](const Engine::JavaArgs&) {
                if (method == failing)
                    throw Engine::JavaException("java.lang.IllegalStateException: " + method);
                return Engine::JavaValue(value);
            });
        // Getters live on the instance and getInstance on a separate object for the class. The
        // lambda's shared pointer keeps the instance alive for as long as the class is registered.
        auto statics = std::make_shared<Engine::JavaObject>("com.AndroidSafeArea");
        statics->Method("getInstance", [object](const Engine::JavaArgs&) { return Engine::JavaValue(object); });
        Engine::JavaBridge::RegisterClass("com.AndroidSafeArea", statics);
    }
};

TEST_F(ScreenConfigsProviderTest, ReadsTheSafeAreaClassInOrder) {
    RegisterSafeArea();
    EXPECT_EQ(ScreenConfigsProvider::ScreenConfigs(), (NativeScreenConfigs{80, 0, 40, 10, 1080, 1920}));
    // The offsets become a rectangle measured from the bottom left: x is 10, y is 40, the width is
    // 1080 - 10 - 0 = 1070 and the height 1920 - 80 - 40 = 1800.
    EXPECT_EQ(ScreenConfigsProvider::SafeArea(), (Engine::Rect{10, 40, 1070, 1800}));
}

TEST_F(ScreenConfigsProviderTest, AMissingClassOrAFailingReadGivesTheEnginesSafeAreaRoundedHalfToEven) {
    // Both halves tell the rounding rules apart: 10.5 and 40.5 go to the even 10 and 40, where
    // rounding up would give 11 and 41.
    Screen::SetSafeArea({10.5f, 40.5f, 1058.4f, 1800.6f});
    // Right edge 1068.9 -> 11.1 from the side; top edge 1841.1 -> 78.9 from the top.
    const NativeScreenConfigs expected{79, 11, 40, 10, 1080, 1920};
    EXPECT_EQ(ScreenConfigsProvider::DefaultScreenConfigs(), expected);
    EXPECT_EQ(ScreenConfigsProvider::ScreenConfigs(), expected) << "no class";
    // Built from the rounded offsets, not from the engine's rectangle: 1080 - 10 - 11 = 1059 and
    // 1920 - 79 - 40 = 1801.
    EXPECT_EQ(ScreenConfigsProvider::SafeArea(), (Engine::Rect{10, 40, 1059, 1801}));

    // Clears the failed lookup remembered from the reads above, so that the class registered next
    // is actually used.
    ScreenConfigsProvider::UnitTestCleanup();
    // Five getters still answer, yet none of their values may be mixed in: the top stays 79 and
    // not 80, the right 11 and not 0.
    RegisterSafeArea("getHeight");
    EXPECT_EQ(ScreenConfigsProvider::ScreenConfigs(), expected) << "a failing getter";
}

TEST_F(ScreenConfigsProviderTest, TheSafeAreaObjectIsObtainedOnceSoAFailedInstanceFailsEveryLaterRead) {
    EXPECT_EQ(ScreenConfigsProvider::ScreenConfigs(), ScreenConfigsProvider::DefaultScreenConfigs());
    // Registered without a cleanup in between, so the provider keeps the failure from the first
    // read and never asks this class.
    RegisterSafeArea();
    EXPECT_EQ(ScreenConfigsProvider::ScreenConfigs(), ScreenConfigsProvider::DefaultScreenConfigs());
    // The fallback belongs to ScreenConfigs; a single offset read directly passes the exception on
    // to its caller.
    EXPECT_THROW(ScreenConfigsProvider::TopOffset(), Engine::JavaException);
}

} // namespace
} // namespace Velmora
