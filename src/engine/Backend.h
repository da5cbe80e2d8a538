#pragma once

#include <functional>

namespace Engine {

class Graphics;

// Where frames are shown and input comes from: the SDL window, or a headless frame in memory.
class Backend {
public:
    virtual ~Backend() = default;

    // Draws the frame; valid as long as the backend.
    virtual Graphics& Frame() = 0;
    // Hands the events since the last call to Input and the display facts to Screen.
    virtual void PollEvents() = 0;
    // Shows the drawn frame.
    virtual void Present() = 0;

    // Set by whoever runs the frames; PollEvents raises them when the app goes to the background (true) and
    // comes back (false), and when it gains or loses focus.
    std::function<void(bool)> OnApplicationPause = [](bool) {};
    std::function<void(bool)> OnApplicationFocus = [](bool) {};
};

} // namespace Engine
