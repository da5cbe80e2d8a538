#include "engine/Screen.h"

#include <optional>

#include "engine/SystemInfo.h"

namespace Engine {
namespace {

std::optional<Rect>& SetArea() {
    static std::optional<Rect> area;
    return area;
}

} // namespace

int Screen::Width() { return SystemInfo::ScreenWidth(); }

int Screen::Height() { return SystemInfo::ScreenHeight(); }

float Screen::Dpi() { return SystemInfo::Dpi(); }

ScreenOrientation Screen::Orientation() {
    return Width() > Height() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

Rect Screen::SafeArea() {
    return SetArea().value_or(Rect{0, 0, static_cast<float>(Width()), static_cast<float>(Height())});
}

Vector2 Screen::FromWindowPixels(float x, float y) { return {x, Height() - y}; }

void Screen::SetSize(int width, int height, float dpi) { SystemInfo::SetScreen(width, height, dpi); }

void Screen::SetSafeArea(Rect area) { SetArea() = area; }

void Screen::ClearSafeArea() { SetArea().reset(); }

} // namespace Engine
