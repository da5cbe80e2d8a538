#pragma once

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

// Overrides the sizes a layout group weighs for its object; a negative value leaves that one to the object's
// content. An ignored object keeps its own rect and takes no room in the group.
class LayoutElement : public Component {
public:
    float MinWidth() const { return minWidth; }
    float MinHeight() const { return minHeight; }
    float PreferredWidth() const { return preferredWidth; }
    float PreferredHeight() const { return preferredHeight; }
    float FlexibleWidth() const { return flexibleWidth; }
    float FlexibleHeight() const { return flexibleHeight; }
    bool IgnoreLayout() const { return ignoreLayout; }
    void SetMinWidth(float value) { ChangeLayoutSetting(*this, minWidth, value); }
    void SetMinHeight(float value) { ChangeLayoutSetting(*this, minHeight, value); }
    void SetPreferredWidth(float value) { ChangeLayoutSetting(*this, preferredWidth, value); }
    void SetPreferredHeight(float value) { ChangeLayoutSetting(*this, preferredHeight, value); }
    void SetFlexibleWidth(float value) { ChangeLayoutSetting(*this, flexibleWidth, value); }
    void SetFlexibleHeight(float value) { ChangeLayoutSetting(*this, flexibleHeight, value); }
    void SetIgnoreLayout(bool value) { ChangeLayoutSetting(*this, ignoreLayout, value); }

protected:
    void OnEnable() override { UI::SetLayoutDirty(*this); }
    void OnDisable() override { UI::SetLayoutDirty(*this); }

private:
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    bool ignoreLayout = false;
};

} // namespace Engine::UI
