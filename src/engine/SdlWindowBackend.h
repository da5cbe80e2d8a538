#pragma once

#include <cstdint>
#include <memory>

#include "engine/Backend.h"
#include "engine/Graphics.h"

struct SDL_Window;

namespace Engine {

// The desktop window: resizable, high-dpi aware, drawn by SDL's software renderer so that its pixels equal the
// headless frame's. Mouse, keys, text and the close request go to Input; size and dpi to Screen.
class SdlWindowBackend final : public Backend {
public:
    // Null, with the reason in a log line, when there is no display to open the window on.
    static std::unique_ptr<SdlWindowBackend> Open(int width, int height);
    ~SdlWindowBackend() override;

    Graphics& Frame() override { return *graphics; }
    void PollEvents() override;
    void Present() override;

private:
    SdlWindowBackend(SDL_Window* window, SDL_Renderer* renderer);
    void ReportScreen() const;
    // Resizes, and the window's minimising and focus as the app's pause and focus.
    void OnWindowEvent(uint8_t windowEvent);
    // Window coordinates (top-left, in window points) to screen pixels from the bottom-left.
    Vector2 ToScreen(int x, int y) const;

    SDL_Window* window;
    SDL_Renderer* renderer;
    std::unique_ptr<Graphics> graphics;
    bool minimized = false;
};

} // namespace Engine
