#pragma once

#include <memory>

#include "engine/Backend.h"
#include "engine/Graphics.h"

struct SDL_Surface;

namespace Engine {

// A frame in memory, drawn by SDL's software renderer: no display, no events. Reports its size to Screen.
class HeadlessBackend final : public Backend {
public:
    // Throws std::runtime_error when SDL cannot make the frame.
    HeadlessBackend(int width, int height);
    ~HeadlessBackend() override;

    Graphics& Frame() override { return *graphics; }
    void PollEvents() override {}
    void Present() override;

private:
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Graphics> graphics;
};

} // namespace Engine
