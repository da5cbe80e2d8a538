#pragma once

#include "engine/NativeDialogs.h"

struct SDL_Window;

namespace Engine {

// SDL's message boxes, modal over the given window (or free-standing when it is null). A box that cannot be
// shown (no display) is logged and answers as dismissed.
class SdlNativeDialogs : public NativeDialogs {
public:
    explicit SdlNativeDialogs(SDL_Window* window = nullptr) : window(window) {}

    void Show(NativeDialog dialog, Closed onClosed) override;

private:
    SDL_Window* window;
};

} // namespace Engine
