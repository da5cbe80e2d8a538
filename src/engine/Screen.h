#pragma once

#include <optional>
#include <string_view>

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

// The member's name, as reports carry it ("Portrait", "LandscapeLeft").
std::string_view ToString(ScreenOrientation orientation);

// Facts about the display the game draws on. The backend reports the window's; tests set their own. Sizes and
// dpi are never 0 (SystemInfo keeps them and ignores values that are not positive).
class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    // The orientation the device reports: as reported when a report was set, else landscape when wider than
    // tall and portrait otherwise.
    static ScreenOrientation Orientation();
    // What the device reports (Unknown included); none goes back to the size's.
    static void ReportOrientation(std::optional<ScreenOrientation> orientation);
    // The orientation the app asks for: AutoRotation turns with the device among the allowed orientations.
    // Portrait, with no turn allowed, until the app asks.
    static ScreenOrientation RequestedOrientation();
    static void SetRequestedOrientation(ScreenOrientation orientation);
    static bool AutorotateAllowed(ScreenOrientation orientation);
    static void SetAutorotateAllowed(ScreenOrientation orientation, bool allowed);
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
    // No safe area, no reported orientation, the orientation settings as built.
    static void Reset();
};

} // namespace Engine
