#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "StartedShell.h"
#include "engine/Driver.h"
#include "engine/HeadlessBackend.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/MainThread.h"
#include "engine/PointerRouter.h"
#include "engine/Scene.h"
#include "engine/Script.h"
#include "engine/ui/EventSystem.h"
#include "records/Connection.h"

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

inline bool IsNear(Engine::Color32 a, Engine::Color32 b) {
    return std::abs(a.R - b.R) < 6 && std::abs(a.G - b.G) < 6 && std::abs(a.B - b.B) < 6;
}

// The felt of the table picture: a mid green, lighter in the middle than at the edges.
inline bool IsTable(Engine::Color32 pixel) {
    return pixel.G > 55 && pixel.G < 150 && pixel.G > pixel.R + 30 && pixel.G > pixel.B + 20;
}

template <class Test>
int CountPixels(const Engine::Image& frame, const Box& box, Test test) {
    int count = 0;
    for (int y = box.Top; y < box.Bottom; ++y)
        for (int x = box.Left; x < box.Right; ++x)
            count += test(frame.GetPixel(x, y));
    return count;
}

// The pixels of a box, to tell two pictures of one place apart.
inline std::string Pixels(const Engine::Image& frame, const Box& box) {
    std::string pixels;
    for (int y = box.Top; y < box.Bottom; ++y)
        pixels.append(reinterpret_cast<const char*>(frame.Data()) +
                          (static_cast<size_t>(y) * frame.Width() + box.Left) * 4,
                      static_cast<size_t>(box.Right - box.Left) * 4);
    return pixels;
}

// The game's scene on a headless screen of each size, run by the driver from scripts as the executable runs it.
class ShellShots : public testing::TestWithParam<Size> {
protected:
    ShellShots() {
        Engine::Input::Reset();
        Engine::PointerRouter::Reset();
        Engine::UI::EventSystem::Reset();
        // The file of this test's own data folder.
        Solitaire::Persistence::SQLite::Connection::DestroyInstance();
        BuildStartedShellScene();
        // The first frame runs the start-up, which opens the game screen and deals the first game.
        Run("wait 1\nquit\n");
    }
    // The writer thread stops while the records it writes still exist.
    ~ShellShots() override { Solitaire::Persistence::SQLite::Connection::DestroyInstance(); }

    void Run(const std::string& commands) {
        driver.RunScript(Engine::Script::Parse(commands, "script"), std::nullopt, false);
    }

    // Runs the script, then reads back the shot it wrote, which is kept, named after the test (and the variant,
    // for tests that take several), for a person to look at.
    Engine::Image Shot(const std::string& commands, const std::string& variant = "") {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name() + variant;
        std::replace(name.begin(), name.end(), '/', '-');
        const std::filesystem::path path = std::filesystem::current_path() / (name + ".png");
        Run(commands + "shot " + path.string() + "\n");
        std::optional<Engine::Image> frame = Engine::Image::Load(path);
        EXPECT_TRUE(frame);
        return frame ? std::move(*frame) : Engine::Image(1, 1);
    }

    int Width() const { return GetParam().Width; }
    int Height() const { return GetParam().Height; }

    static std::string Tap(const Box& box) { return fmt::format("tap {} {}\n", box.CenterX(), box.CenterY()); }

    // Declared first, so it runs last: the waits that the destroyed screens cancelled end before the next test.
    struct DrainMainThread {
        ~DrainMainThread() { Engine::MainThread::Pump(); }
    } drain;
    Engine::Scene scene;
    Engine::HeadlessBackend backend{Width(), Height()};
    Engine::Driver driver{backend, scene};
};

inline std::string SizeName(const testing::TestParamInfo<Size>& info) {
    return fmt::format("{}x{}", info.param.Width, info.param.Height);
}
