#pragma once

#include "engine/Rect.h"
#include "engine/Vector.h"

namespace Engine {

// The orientation the device reports.
enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

// Facts about the display the game draws on. The backend reports the window's; tests set their own. Sizes and
// dpi are never 0 (SystemInfo keeps them and ignores values that are not positive).
class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    // Landscape when wider than tall, else portrait.
    static ScreenOrientation Orientation();
    // The part of the screen clear of notches and rounded corners, in pixels from the bottom-left corner: the
    // whole screen unless set.
    static Rect SafeArea();
    // A point in window pixels (from the top-left corner, as windows and pictures count them) in screen pixels
    // from the bottom-left corner.
    static Vector2 FromWindowPixels(float x, float y);

    static void SetSize(int width, int height, float dpi);
    static void SetSafeArea(Rect area);
    // Back to the whole screen.
    static void ClearSafeArea();
};

} // namespace Engine
