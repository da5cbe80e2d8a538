#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Engine {

// The game's command line:
//   [--headless] [--size WxH] [--data-dir DIR] [--script FILE] [--frames N] [--screenshot F.png]
// "--data-dir" is read by Application; the rest choose the backend and what the driver runs.
struct DriverOptions {
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    bool Headless = false;
    int Width = DefaultWidth;
    int Height = DefaultHeight;
    std::string ScriptPath;
    std::optional<int> Frames;
    std::string ScreenshotPath;

    // The arguments after the program's name. Throws std::invalid_argument naming an unknown option, a missing
    // value or a bad number.
    static DriverOptions Parse(const std::vector<std::string>& arguments);

    // Neither a script nor a frame count: the window runs in real time until the player leaves.
    bool Interactive() const { return !Headless && ScriptPath.empty() && !Frames; }
};

} // namespace Engine
