/*
 * Runs a ScreenManager against a headless screen and checks when it raises ScreenChanged, what it
 * reports about orientation, size and safe area, and which rotations it requests. A test changes
 * the Screen, lets the loop run some frames or sends an application event, then reads back the
 * raise counter, the manager or the Screen. Timing matters in the raise tests, because a periodic
 * check sees a change some frames after it is made. The orientation table and the safe-area test
 * run no frames, so their answers come straight from the calls. A derived fixture adds the canvas
 * scalers to see which reference resolution is chosen.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/FlipCanvasScaler.h"
#include "ui/ScreenManager.h"

namespace Velmora {
namespace {

using Engine::Screen;
using Engine::ScreenOrientation;

// Half the check interval in frames: a change shows at the check after next half-interval, never before.
constexpr int HalfInterval = 9;

// The UiScene base is built before the members, so Root() can already be used in their
// initialisers.
struct ScreenManagerTest : testing::Test, UiScene {
    ScreenManager& manager = Root().AddComponent<ScreenManager>();
    int raised = 0;
    // Declared after raised, so it is destroyed first and the counter outlives the subscription
    // whose handler writes to it.
    Engine::Subscription counting = manager.ScreenChanged.Add([this] { ++raised; });

    // Runs to just past the next check.
    void RunOneCheck() { loop.RunFrames(2 * HalfInterval + 1); }
};

TEST_F(ScreenManagerTest, RaisesOnceBeforeTheFirstFrameThenOnlyWhenAWatchedFactChanges) {
    EXPECT_EQ(raised, 0);
    loop.RunFrames(1);
    EXPECT_EQ(raised, 1);
    RunOneCheck();
    EXPECT_EQ(raised, 1) << "an identical check raises nothing";

    // The 19 frames of RunOneCheck end just past a check, so 9 more cannot reach the next one,
    // while 9 + 10 = 19 must pass it.
    Screen::SetSize(Width, Height + 100, Dpi);
    loop.RunFrames(HalfInterval);
    EXPECT_EQ(raised, 1) << "checked every 0.3 s, not every frame";
    loop.RunFrames(HalfInterval + 1);
    EXPECT_EQ(raised, 2) << "canvas size";

    Screen::ReportOrientation(ScreenOrientation::Unknown);
    RunOneCheck();
    EXPECT_EQ(raised, 2) << "an unknown orientation is ignored";
    Screen::ReportOrientation(ScreenOrientation::PortraitUpsideDown);
    RunOneCheck();
    EXPECT_EQ(raised, 3) << "orientation";

    // In float, 1 + 1e-7f rounds to the next value above 1 and the product to about 160.00002, so
    // the density really differs and an exact comparison would raise.
    Screen::SetSize(Width, Height + 100, Dpi * (1 + 1e-7f));
    RunOneCheck();
    EXPECT_EQ(raised, 3) << "the same density within float noise";
    Screen::SetSize(Width, Height + 100, 2 * Dpi);
    RunOneCheck();
    EXPECT_EQ(raised, 4) << "density alone";

    Screen::SetSize(Width + 1, Height, 2 * Dpi);
    Screen::ReportOrientation(ScreenOrientation::LandscapeLeft);
    RunOneCheck();
    EXPECT_EQ(raised, 5) << "several changes in one check raise once";
}

// No frames run between a size change and the expectations on its pause or focus events, so a
// raise there comes from the event itself and not from the periodic check.
TEST_F(ScreenManagerTest, ChecksAtOnceWhenTheAppResumesOrRegainsFocus) {
    loop.RunFrames(1);
    Screen::SetSize(Width, Height + 10, Dpi);
    loop.ApplicationPause(true);
    EXPECT_EQ(raised, 1);
    loop.ApplicationPause(false);
    EXPECT_EQ(raised, 2);

    Screen::SetSize(Width, Height + 20, Dpi);
    loop.ApplicationFocus(false);
    EXPECT_EQ(raised, 2);
    loop.ApplicationFocus(true);
    EXPECT_EQ(raised, 3);
    // The check made on regaining focus has already taken in the new size, so the periodic one
    // finds nothing to report.
    RunOneCheck();
    EXPECT_EQ(raised, 3);
}

TEST_F(ScreenManagerTest, OrientationFromTheSizeOrFromTheReport) {
    struct Case {
        const char* name;
        int width, height;
        ScreenOrientation reported;
        bool ignoreReport, portrait, landscape;
    };
    // With the report ignored, portrait needs a height greater than the width, so 300 x 300 is
    // landscape. With the report used, the size has no say: 400 x 300 reported as portrait is
    // portrait. Unknown counts as portrait and auto-rotation as neither, so one answer is not
    // simply the opposite of the other.
    const Case cases[] = {
        {"tall by size", 300, 400, ScreenOrientation::LandscapeLeft, true, true, false},
        {"wide by size", 400, 300, ScreenOrientation::Portrait, true, false, true},
        {"square by size", 300, 300, ScreenOrientation::Portrait, true, false, true},
        {"reported portrait", 400, 300, ScreenOrientation::Portrait, false, true, false},
        {"reported upside down", 400, 300, ScreenOrientation::PortraitUpsideDown, false, true, false},
        {"reported unknown", 400, 300, ScreenOrientation::Unknown, false, true, false},
        {"reported landscape left", 300, 400, ScreenOrientation::LandscapeLeft, false, false, true},
        {"reported landscape right", 300, 400, ScreenOrientation::LandscapeRight, false, false, true},
        {"reported auto-rotation", 300, 400, ScreenOrientation::AutoRotation, false, false, false},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height, Dpi);
        Screen::ReportOrientation(c.reported);
        manager.ignoreEngineScreenOrientation = c.ignoreReport;
        EXPECT_EQ(manager.IsPortraitOrientation(), c.portrait) << c.name;
        EXPECT_EQ(manager.IsLandscapeOrientation(), c.landscape) << c.name;
    }
}

// Both thresholds are inclusive: the 5 inch diagonal passes 5 and fails 5.01, and the 3 inch width
// passes 3 and fails 3.01. A density of zero or less makes both answers false. A zero width makes
// the diagonal test false although 400 / 100 = 4 inches would pass the threshold of 1. The banner
// test takes no height, so 300 x 0 still passes it.
TEST(ScreenSizeTest, WideScreenAndBigBannerThresholds) {
    struct Case {
        float width, height, dpi, threshold;
        bool wide, wideForBigBanner;
    };
    // A 5 inch diagonal: 3 x 4 inches at 100 dpi.
    const Case cases[] = {
        {300, 400, 100, 5, true, false},     {300, 400, 100, 5.01f, false, false}, {300, 400, 100, 3, true, true},
        {300, 400, 100, 3.01f, true, false}, {300, 400, 100, 1000, false, false},  {300, 400, 0, 1, false, false},
        {300, 400, -5, 1, false, false},     {0, 400, 100, 1, false, false},       {300, 0, 100, 1, false, true},
    };
    for (const Case& c : cases) {
        // Puts the row's numbers into a failure message, as these cases carry no name.
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.dpi << " dpi, " << c.threshold);
        EXPECT_EQ(ScreenManager::IsWideScreen(c.width, c.height, c.dpi, c.threshold), c.wide);
        EXPECT_EQ(ScreenManager::IsWideForBigBanner(c.width, c.dpi, c.threshold), c.wideForBigBanner);
    }
}

struct FlipCanvasScalerTest : ScreenManagerTest {
    Engine::UI::CanvasScaler& scaler = Root().AddComponent<Engine::UI::CanvasScaler>();
    // The lambda sets the resolutions before any frame runs, and they all differ so that a test
    // can tell which one was chosen.
    FlipCanvasScaler& flip = [this]() -> FlipCanvasScaler& {
        auto& added = Root().AddComponent<FlipCanvasScaler>();
        added.phoneReferenceResolution = {300, 400};
        added.tabletPortraitReferenceResolution = {600, 800};
        added.tabletLandscapeReferenceResolution = {800, 600};
        return added;
    }();
};

// The minimum diagonal stays at its default, which this screen's 3.125 inches do not reach, so the
// phone resolution applies and portrait is requested.
TEST_F(FlipCanvasScalerTest, DefaultThresholdsMakeNoScreenWide) {
    loop.RunFrames(3);
    EXPECT_EQ(scaler.ReferenceResolution, (Engine::Vector2{300, 400}));
    EXPECT_EQ(Screen::RequestedOrientation(), ScreenOrientation::Portrait);
    EXPECT_FALSE(manager.IsWideForBigBanner());
}

TEST_F(FlipCanvasScalerTest, WideScreensTurnFreelyAndTakeTheTabletResolutionOfTheirOrientation) {
    manager.minWidescreenDiagonalInInches = 3; // the 300 x 400 screen at 160 dpi is 3.125 inches across
    loop.RunFrames(1);
    EXPECT_EQ(scaler.ReferenceResolution, (Engine::Vector2{600, 800}));
    EXPECT_EQ(Screen::RequestedOrientation(), ScreenOrientation::Portrait) << "a frame after the first raise";
    loop.RunFrames(1);
    EXPECT_EQ(Screen::RequestedOrientation(), ScreenOrientation::AutoRotation);
    EXPECT_TRUE(Screen::AutorotateAllowed(ScreenOrientation::Portrait));
    EXPECT_TRUE(Screen::AutorotateAllowed(ScreenOrientation::LandscapeLeft));
    EXPECT_TRUE(Screen::AutorotateAllowed(ScreenOrientation::LandscapeRight));
    EXPECT_TRUE(Screen::AutorotateAllowed(ScreenOrientation::PortraitUpsideDown));

    // Swapping the sides keeps the diagonal at 500 pixels, or 3.125 inches, so the screen stays
    // wide and only its orientation changes the choice.
    Screen::SetSize(Height, Width, Dpi);
    RunOneCheck();
    EXPECT_EQ(scaler.ReferenceResolution, (Engine::Vector2{800, 600}));
}

// No canvas scaler is added here, so the rotation request does not depend on one. The safe area is
// 30 pixels shorter than the screen, which rules out upside down but leaves auto-rotation
// requested.
TEST_F(ScreenManagerTest, ANotchKeepsAWideScreenFromTurningUpsideDown) {
    manager.minWidescreenDiagonalInInches = 3;
    Screen::SetSafeArea({0, 0, Width, Height - 30});
    loop.RunFrames(2);
    EXPECT_EQ(Screen::RequestedOrientation(), ScreenOrientation::AutoRotation);
    EXPECT_FALSE(Screen::AutorotateAllowed(ScreenOrientation::PortraitUpsideDown));
}

TEST_F(ScreenManagerTest, SafeAreaInsetsKeepTheLastSafeAreaThatWasNotEmpty) {
    EXPECT_FALSE(manager.HasTopSafeArea());
    EXPECT_FALSE(manager.HasBottomSafeArea());

    Screen::SetSafeArea({0, 0, 0, 0});
    EXPECT_FALSE(manager.HasTopSafeArea()) << "no safe area known yet: no inset";

    // The rectangle is measured from the bottom: y = 20 is the bottom inset, and 400 - 20 - 350 =
    // 30 pixels are left at the top.
    Screen::SetSafeArea({0, 20, Width, Height - 50});
    EXPECT_TRUE(manager.HasTopSafeArea());
    EXPECT_FLOAT_EQ(manager.GetTopSafeAreaOffset(), 30);
    EXPECT_TRUE(manager.HasBottomSafeArea());
    EXPECT_FLOAT_EQ(manager.GetBottomSafeAreaOffset(), 20);

    Screen::SetSafeArea({0, 0, 0, 0});
    EXPECT_FLOAT_EQ(manager.GetTopSafeAreaOffset(), 30);
    EXPECT_FLOAT_EQ(manager.GetBottomSafeAreaOffset(), 20);

    Screen::ClearSafeArea();
    EXPECT_FALSE(manager.HasTopSafeArea());
    EXPECT_FALSE(manager.HasBottomSafeArea());
}

} // namespace
} // namespace Velmora
