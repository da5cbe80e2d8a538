#pragma once

#include <array>

namespace Engine {

// What a clip's colour and alpha curves drive. A component that shows a colour (a renderer, an interface image, a
// group that fades its children) implements it; the clip finds it on the animated object.
class ColorTarget {
public:
    virtual ~ColorTarget() = default;

    // Red, green, blue and alpha, each from 0 to 1.
    virtual std::array<float, 4> GetColor() const = 0;
    virtual void SetColor(const std::array<float, 4>& rgba) = 0;
};

} // namespace Engine
