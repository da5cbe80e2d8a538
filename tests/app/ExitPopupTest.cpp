#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "app/ShellScene.h"
#include "engine/Driver.h"
#include "engine/HeadlessBackend.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/MainThread.h"
#include "engine/PointerRouter.h"
#include "engine/Scene.h"
#include "engine/Script.h"
#include "engine/ui/EventSystem.h"

namespace {

using Engine::Color32;

struct Size {
    int Width;
    int Height;
};

// Window pixels from the top-left corner, as scripts and screenshots count them.
struct Box {
    int Left, Top, Right, Bottom;

    int CenterX() const { return (Left + Right) / 2; }
    int CenterY() const { return (Top + Bottom) / 2; }
};

bool IsNear(Color32 a, Color32 b) {
    return std::abs(a.R - b.R) < 6 && std::abs(a.G - b.G) < 6 && std::abs(a.B - b.B) < 6;
}

template <class Test>
int CountPixels(const Engine::Image& frame, const Box& box, Test test) {
    int count = 0;
    for (int y = box.Top; y < box.Bottom; ++y)
        for (int x = box.Left; x < box.Right; ++x)
            count += test(frame.GetPixel(x, y));
    return count;
}

// The game's scene on a headless screen, run by the driver from a script as the executable runs it.
class ExitPopupTest : public testing::TestWithParam<Size> {
protected:
    ExitPopupTest() {
        Engine::Input::Reset();
        Engine::PointerRouter::Reset();
        Engine::UI::EventSystem::Reset();
        BuildShellScene();
    }

    // Runs the script, then reads back the shot it wrote, which is kept, named after the test, for a person to
    // look at.
    Engine::Image Shot(const std::string& commands) {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        const std::filesystem::path path = std::filesystem::current_path() / (name + ".png");
        driver.RunScript(Engine::Script::Parse(commands + "shot " + path.string() + "\n", "script"), std::nullopt,
                         false);
        std::optional<Engine::Image> frame = Engine::Image::Load(path);
        EXPECT_TRUE(frame);
        return frame ? std::move(*frame) : Engine::Image(1, 1);
    }

    int Width() const { return GetParam().Width; }
    int Height() const { return GetParam().Height; }

    // Where the template puts its parts: the canvas scale is 1 on both screens, the panel in the middle.
    Box Panel() const { return Around(0, 0, 300, 210); }
    Box Title() const { return {Width() / 2 - 260, Height() / 2 - 177, Width() / 2 + 260, Height() / 2 - 97}; }
    Box Message() const { return {Width() / 2 - 260, Height() / 2 - 92, Width() / 2 + 260, Height() / 2 + 38}; }
    Box YesButton() const { return {Width() / 2 - 257, Height() / 2 + 71, Width() / 2 - 17, Height() / 2 + 167}; }
    Box NoButton() const { return {Width() / 2 + 17, Height() / 2 + 71, Width() / 2 + 257, Height() / 2 + 167}; }

    std::string Tap(const Box& box) const { return fmt::format("tap {} {}\n", box.CenterX(), box.CenterY()); }

    static constexpr Color32 Table{13, 97, 46, 255};

    // Declared first, so it runs last: the waits that the destroyed screens cancelled end before the next test.
    struct DrainMainThread {
        ~DrainMainThread() { Engine::MainThread::Pump(); }
    } drain;
    Engine::Scene scene;
    Engine::HeadlessBackend backend{Width(), Height()};
    Engine::Driver driver{backend, scene};

private:
    Box Around(int x, int y, int halfWidth, int halfHeight) const {
        return {Width() / 2 + x - halfWidth, Height() / 2 + y - halfHeight, Width() / 2 + x + halfWidth,
                Height() / 2 + y + halfHeight};
    }
};

TEST_P(ExitPopupTest, TheTableShowsUnderTheGameScreen) {
    const Engine::Image frame = Shot("wait 1\n");
    EXPECT_TRUE(IsNear(frame.GetPixel(5, 5), Table));
    EXPECT_TRUE(IsNear(frame.GetPixel(Width() / 2, Height() / 2), Table));
}

TEST_P(ExitPopupTest, TheBackKeyAsksOverADimmedTableWithTitleMessageAndTwoLabelledButtons) {
    const Engine::Image frame = Shot("key escape\nwait 30\n");

    const Color32 dimmed = frame.GetPixel(5, 5);
    EXPECT_LT(dimmed.G, Table.G / 2) << "the backdrop dims the table";
    EXPECT_GT(dimmed.G, Table.G / 4) << "the table still shows through";
    EXPECT_TRUE(IsNear(frame.GetPixel(5, Height() / 2), dimmed));
    EXPECT_LT(frame.GetPixel(Width() - 5, Height() - 5).G, 25) << "the button bar in the corner is dimmed too";

    const Box panel = Panel();
    EXPECT_GT(frame.GetPixel(panel.CenterX(), panel.Top + 20).R, 230) << "the panel is light";
    EXPECT_GT(frame.GetPixel(panel.CenterX(), Height() / 2 + 55).B, 220) << "between message and buttons";
    EXPECT_TRUE(IsNear(frame.GetPixel(panel.Left - 3, panel.CenterY()), dimmed)) << "the panel ends at its rect";

    const Box yes = YesButton();
    const Box no = NoButton();
    EXPECT_TRUE(IsNear(frame.GetPixel(yes.Left + 4, yes.Top + 4), (Color32{33, 120, 204, 255})));
    EXPECT_TRUE(IsNear(frame.GetPixel(yes.Right - 4, yes.Bottom - 4), (Color32{33, 120, 204, 255})));
    EXPECT_TRUE(IsNear(frame.GetPixel(no.Left + 4, no.Top + 4), (Color32{133, 140, 148, 255})));
    EXPECT_TRUE(IsNear(frame.GetPixel(no.Right - 4, no.Bottom - 4), (Color32{133, 140, 148, 255})));

    const auto dark = [](Color32 pixel) { return pixel.R < 100; };
    const auto white = [](Color32 pixel) { return pixel.R > 220 && pixel.G > 220 && pixel.B > 220; };
    EXPECT_GT(CountPixels(frame, Title(), dark), 300) << "the title's text";
    EXPECT_GT(CountPixels(frame, Message(), dark), 200) << "the message's text";
    EXPECT_GT(CountPixels(frame, yes, white), 150) << "Yes";
    EXPECT_GT(CountPixels(frame, no, white), 150) << "No";
    EXPECT_EQ(CountPixels(frame, {0, 0, Width(), panel.Top}, white), 0) << "no text outside the panel";
}

TEST_P(ExitPopupTest, NoClosesThePopupAndTheTableShowsAgain) {
    const Engine::Image frame = Shot("key escape\nwait 30\n" + Tap(NoButton()) + "wait 30\n");
    EXPECT_TRUE(IsNear(frame.GetPixel(5, 5), Table));
    EXPECT_TRUE(IsNear(frame.GetPixel(Width() / 2, Height() / 2), Table));
}

TEST_P(ExitPopupTest, TheBackKeyAgainLeavesTheQuestionOpen) {
    const Engine::Image frame = Shot("key escape\nwait 30\nkey escape\nwait 30\n");
    const Box panel = Panel();
    EXPECT_GT(frame.GetPixel(panel.CenterX(), panel.Top + 20).R, 230) << "the panel still shows";
}

TEST_P(ExitPopupTest, YesEndsTheRunOnTheFrameOfTheTap) {
    driver.RunScript(Engine::Script::Parse("key escape\nwait 30\n" + Tap(YesButton()) + "wait 30\n", "script"),
                     std::nullopt, false);
    EXPECT_EQ(driver.FrameCount(), 1 + 30 + 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, ExitPopupTest, testing::Values(Size{720, 1280}, Size{1280, 720}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.Width, info.param.Height); });

} // namespace
