/*
 * Reads and writes the system clipboard through SDL once its video subsystem is up, and a
 * process-wide string otherwise.
 */
#include "engine/Clipboard.h"

#include <SDL.h>

namespace Engine {
namespace {

std::string& HeadlessText() {
    static std::string text;
    return text;
}

bool HasWindowSystem() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

} // namespace

std::string Clipboard::GetText() {
    if (!HasWindowSystem())
        return HeadlessText();
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    // SDL hands over a buffer the caller must free, hence the copy first.
    SDL_free(text);
    return copy;
}

void Clipboard::SetText(const std::string& text) {
    if (HasWindowSystem())
        SDL_SetClipboardText(text.c_str());
    else
        HeadlessText() = text;
}

} // namespace Engine
