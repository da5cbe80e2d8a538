/*
 * Answers questions about the screen from two sources: size and density are passed through to
 * SystemInfo, while safe area and orientation settings live in one static record here. Reported
 * values take precedence, and without them the answer is derived from the current size.
 */
#include "engine/Screen.h"

#include <array>
#include <optional>

#include "engine/SystemInfo.h"

namespace Engine {
namespace {

struct Settings {
    std::optional<Rect> SafeArea;
    std::optional<ScreenOrientation> Reported;
    ScreenOrientation Requested = ScreenOrientation::Portrait;
    // By ScreenOrientation's value.
    std::array<bool, 6> Autorotate{};
};

Settings& Current() {
    static Settings settings;
    return settings;
}

} // namespace

int Screen::Width() { return SystemInfo::ScreenWidth(); }

int Screen::Height() { return SystemInfo::ScreenHeight(); }

float Screen::Dpi() { return SystemInfo::Dpi(); }

std::string_view ToString(ScreenOrientation orientation) {
    switch (orientation) {
    case ScreenOrientation::Unknown: return "Unknown";
    case ScreenOrientation::Portrait: return "Portrait";
    case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
    case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight: return "LandscapeRight";
    case ScreenOrientation::AutoRotation: return "AutoRotation";
    }
    return "Unknown";
}

// Without a report the shape decides: 1920 by 1080 gives LandscapeLeft, and a square screen counts
// as Portrait.
ScreenOrientation Screen::Orientation() {
    if (Current().Reported)
        return *Current().Reported;
    return Width() > Height() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Screen::ReportOrientation(std::optional<ScreenOrientation> orientation) { Current().Reported = orientation; }

ScreenOrientation Screen::RequestedOrientation() { return Current().Requested; }

void Screen::SetRequestedOrientation(ScreenOrientation orientation) { Current().Requested = orientation; }

bool Screen::AutorotateAllowed(ScreenOrientation orientation) {
    // The enum value is the index, and at() throws std::out_of_range for a value above 5.
    return Current().Autorotate.at(static_cast<size_t>(orientation));
}

void Screen::SetAutorotateAllowed(ScreenOrientation orientation, bool allowed) {
    Current().Autorotate.at(static_cast<size_t>(orientation)) = allowed;
}

Rect Screen::SafeArea() {
    // The fallback is computed on each call, so it follows a later SetSize.
    return Current().SafeArea.value_or(Rect{0, 0, static_cast<float>(Width()), static_cast<float>(Height())});
}

// Flips the vertical axis so that y grows upwards: at height 1080, a y of 100 becomes 980.
Vector2 Screen::FromWindowPixels(float x, float y) { return {x, Height() - y}; }

void Screen::SetSize(int width, int height, float dpi) { SystemInfo::SetScreen(width, height, dpi); }

void Screen::SetSafeArea(Rect area) { Current().SafeArea = area; }

void Screen::ClearSafeArea() { Current().SafeArea.reset(); }

// Restores the record's defaults; size and density stay, as SystemInfo holds them.
void Screen::Reset() { Current() = {}; }

} // namespace Engine
