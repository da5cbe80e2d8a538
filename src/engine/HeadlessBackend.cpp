#include "engine/HeadlessBackend.h"

#include <SDL.h>
#include <stdexcept>
#include <string>

#include "engine/Screen.h"
#include "engine/SystemInfo.h"

namespace Engine {

HeadlessBackend::HeadlessBackend(int width, int height) {
    // The window's surface has the same format under X, so both frames blend to the same pixels.
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("The headless frame could not be made: ") + SDL_GetError());
    }
    graphics = std::make_unique<Graphics>(renderer);
    Screen::SetSize(width, height, SystemInfo::DefaultDpi);
}

HeadlessBackend::~HeadlessBackend() {
    graphics.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

void HeadlessBackend::Present() {
    SDL_RenderPresent(renderer);
    graphics->EndFrame();
}

} // namespace Engine
