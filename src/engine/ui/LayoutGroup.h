#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace Engine::UI {

class RectTransform;

// Whole canvas units between a group's edges and its children.
struct RectOffset {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;

    bool operator==(const RectOffset&) const = default;
};

// Lines its active children up along one axis, first child first (top to bottom, or left to right), inside the
// padding and Spacing apart. It sets the children's anchors to its top-left corner and their positions; it sets
// their sizes along an axis only where it controls that axis, from the sizes their content and layout
// elements want. Children forced to expand share the room left over. Changing a setting lays the canvas out
// again.
class LayoutGroup : public Component, public LayoutSource {
public:
    RectOffset Padding() const { return padding; }
    float Spacing() const { return spacing; }
    TextAnchor ChildAlignment() const { return childAlignment; }
    bool ChildControlWidth() const { return controlSize[0]; }
    bool ChildControlHeight() const { return controlSize[1]; }
    bool ChildForceExpandWidth() const { return forceExpand[0]; }
    bool ChildForceExpandHeight() const { return forceExpand[1]; }
    void SetPadding(RectOffset value) { ChangeLayoutSetting(*this, padding, value); }
    void SetSpacing(float value) { ChangeLayoutSetting(*this, spacing, value); }
    void SetChildAlignment(TextAnchor value) { ChangeLayoutSetting(*this, childAlignment, value); }
    void SetChildControlWidth(bool value) { ChangeLayoutSetting(*this, controlSize[0], value); }
    void SetChildControlHeight(bool value) { ChangeLayoutSetting(*this, controlSize[1], value); }
    void SetChildForceExpandWidth(bool value) { ChangeLayoutSetting(*this, forceExpand[0], value); }
    void SetChildForceExpandHeight(bool value) { ChangeLayoutSetting(*this, forceExpand[1], value); }

    AxisSizes LayoutSizes(int axis, float width) const override;
    // Sets the children's rects inside self's current rect; the layout pass calls it before it places them.
    void ArrangeChildren(const RectTransform& self) const;

protected:
    explicit LayoutGroup(bool vertical) : vertical(vertical) {}
    void OnEnable() override { UI::SetLayoutDirty(*this); }
    void OnDisable() override { UI::SetLayoutDirty(*this); }

private:
    std::vector<RectTransform*> LaidOutChildren() const;
    AxisSizes ChildSizes(const RectTransform& child, int axis, float parentSize, float width) const;
    AxisSizes Totals(const std::vector<AxisSizes>& sizes, int axis) const;
    float StartOffset(int axis, float available, float required) const;
    float PaddingAlong(int axis) const;
    float Alignment(int axis) const;

    bool vertical;
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool controlSize[2] = {false, false};
    bool forceExpand[2] = {true, true};
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

} // namespace Engine::UI
