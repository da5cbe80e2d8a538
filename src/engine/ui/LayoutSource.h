#pragma once

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// The sizes a layout group weighs for a child along one axis (0 horizontal, 1 vertical): it never gets less
// than Min, gets Preferred when there is room, and shares what is left over by Flexible.
struct AxisSizes {
    float Min = 0;
    float Preferred = 0;
    float Flexible = 0;
};

// A component that knows the size its content wants (a label's text, an image's sprite, a group's children).
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    // width: what the object's width will be, for the vertical axis (wrapped text grows with less width).
    virtual AxisSizes LayoutSizes(int axis, float width) const = 0;
};

// What a layout group weighs for an object: its LayoutElement's values where set, otherwise the largest of its
// layout sources' values. width as for LayoutSource.
AxisSizes LayoutSizesOf(const GameObject& object, int axis, float width);

} // namespace Engine::UI
