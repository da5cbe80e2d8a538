#pragma once

namespace Engine {

// An axis-aligned rectangle: X and Y are its lowest corner.
struct Rect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    bool operator==(const Rect&) const = default;
};

} // namespace Engine
