/*
 * Runs the game in an SDL window and translates between SDL and the engine. Open builds the video
 * subsystem, window and renderer in that order and gives up with null if one fails; the
 * constructor then wraps the renderer in a Graphics, reports the screen and installs the SDL
 * dialogs. PollEvents empties SDL's queue into Input and the app's pause and focus calls, with
 * pointer positions converted by ToScreen. The destructor takes everything down in reverse.
 */
#include "engine/SdlWindowBackend.h"

#include <SDL.h>
#include <optional>
#include <string>
#include <utility>

#include "engine/HeadlessNativeDialogs.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/SdlNativeDialogs.h"

namespace Engine {
namespace {

// The two ranges are mapped by offset, so KeyCode must list A to Z and F1 to F12 without gaps, as
// SDL does: SDLK_c lies 2 after SDLK_a and becomes the code 2 after KeyCode::A. Keys without a
// mapping give nullopt and are ignored by PollEvents.
std::optional<KeyCode> FromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_RETURN: return KeyCode::Return;
    default: return std::nullopt;
    }
}

} // namespace

// Each failure after SDL_InitSubSystem undoes what was set up so far, so a null result leaves no
// window and no hold on the video subsystem.
std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Open(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("The window cannot open: ") + SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; that is the headless backend's job.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
        Log::Error("The window cannot open: SDL found no display, only its " + driver + " driver");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Under X, SDL would show the software renderer's frame by uploading it to an OpenGL texture on every
    // present: under Xvfb (Mesa's software OpenGL) that alone takes about 10 ms a frame, against under half a
    // millisecond for X's shared-memory image.
    if (driver == "x11")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("Solitaire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        // The error is logged before the cleanup, whose own SDL calls could replace it.
        Log::Error(std::string("The window cannot open: ") + SDL_GetError());
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlWindowBackend>(new SdlWindowBackend(window, renderer));
}

// The Graphics must exist before ReportScreen, which takes the size from it.
SdlWindowBackend::SdlWindowBackend(SDL_Window* window, SDL_Renderer* renderer)
    : window(window), renderer(renderer), graphics(std::make_unique<Graphics>(renderer)) {
    ReportScreen();
    NativeDialogs::Install(std::make_unique<SdlNativeDialogs>(window));
}

SdlWindowBackend::~SdlWindowBackend() {
    // The message boxes are modal over this window.
    NativeDialogs::Install(std::make_unique<HeadlessNativeDialogs>());
    // Reset by hand because members are destroyed only after this body, when the renderer that the
    // Graphics was built on would already be gone.
    graphics.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindowBackend::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            // Closing the window acts as one tap of Escape; this loop itself ends nothing.
            Input::PressKey(KeyCode::Escape);
            Input::ReleaseKey(KeyCode::Escape);
            break;
        case SDL_WINDOWEVENT: OnWindowEvent(event.window.event); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                Input::PressMouse(ToScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION: Input::MoveMouse(ToScreen(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                Input::ReleaseMouse(ToScreen(event.button.x, event.button.y));
            break;
        case SDL_KEYDOWN:
            // The system's key repeats are dropped, so a held key is pressed once until it is
            // released.
            if (const auto key = FromSdl(event.key.keysym.sym); key && !event.key.repeat)
                Input::PressKey(*key);
            break;
        case SDL_KEYUP:
            if (const auto key = FromSdl(event.key.keysym.sym))
                Input::ReleaseKey(*key);
            break;
        case SDL_TEXTINPUT: Input::AddText(event.text.text); break;
        default: break;
        }
    }
}

void SdlWindowBackend::OnWindowEvent(uint8_t windowEvent) {
    switch (windowEvent) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: ReportScreen(); break;
    // A minimised window is the desktop's background.
    case SDL_WINDOWEVENT_MINIMIZED:
        // The flag lets only a change through. SDL also sends RESTORED when a maximised window
        // returns to its normal size, and that must not resume an app that was never paused.
        if (!std::exchange(minimized, true))
            OnApplicationPause(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        if (std::exchange(minimized, false))
            OnApplicationPause(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: OnApplicationFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: OnApplicationFocus(false); break;
    default: break;
    }
}

void SdlWindowBackend::Present() {
    SDL_RenderPresent(renderer);
    graphics->EndFrame();
}

void SdlWindowBackend::ReportScreen() const {
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) != 0)
        dpi = 0;
    // A dpi the display does not know stays the default.
    Screen::SetSize(graphics->Width(), graphics->Height(), dpi);
}

// Mouse events count in window points, which on a high-dpi display are larger than the frame's
// pixels: with a window 800 wide and a frame 1600 wide, x = 100 becomes 200. A window size of 0
// uses a factor of 1 to avoid dividing by zero.
Vector2 SdlWindowBackend::ToScreen(int x, int y) const {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    const float scaleX = windowWidth > 0 ? static_cast<float>(graphics->Width()) / windowWidth : 1;
    const float scaleY = windowHeight > 0 ? static_cast<float>(graphics->Height()) / windowHeight : 1;
    return Screen::FromWindowPixels(x * scaleX, y * scaleY);
}

} // namespace Engine
