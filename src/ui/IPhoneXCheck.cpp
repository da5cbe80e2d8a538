/*
 * Adds a fixed offset to one layout property of a component when the screen gains an inset at the
 * chosen edge, and subtracts it again when the inset goes. Start subscribes to screen changes;
 * each change asks NeedToApplyAdjustment, and UpdateAdjustment passes the padding or its negative
 * on to DoAdjustment. The adjustmentEnabled flag is the only record that the offset is in place,
 * so it has to change together with every DoAdjustment call.
 */
#include "ui/IPhoneXCheck.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/ScreenManager.h"

namespace Velmora {
namespace {

using Engine::UI::LayoutElement;
using Engine::UI::LayoutGroup;
using Engine::UI::RectOffset;

// The offset is truncated on its own, so adding and taking back the same offset leaves the padding as it was.
void PadGroup(LayoutGroup* group, float offset, int RectOffset::*edge) {
    if (!group)
        return;
    RectOffset padding = group->Padding();
    // Truncation goes towards zero: 44.7 adds 44 and -44.7 takes 44 back, whereas rounding down
    // would take 45.
    padding.*edge += static_cast<int>(std::trunc(offset));
    group->SetPadding(padding);
}

} // namespace

void IPhoneXCheck::CanvasChangedHandler() { UpdateAdjustment(NeedToApplyAdjustment()); }

void IPhoneXCheck::UpdateAdjustment(bool newValue) {
    // Screen changes also arrive when the inset stays the same; without this test each one would
    // add the padding again.
    if (newValue == adjustmentEnabled)
        return;
    // Nothing remembers the amount applied, so padding and mode must not change while the
    // adjustment is on.
    DoAdjustment(newValue ? padding : -padding);
    adjustmentEnabled = newValue;
}

void IPhoneXCheck::ForceApply() {
    const Engine::Scene& scene = Engine::Scene::Active();
    for (size_t i = 0; i < scene.RootCount(); ++i)
        for (IPhoneXCheck* check : scene.Root(i).GetComponentsInChildren<IPhoneXCheck>())
            if (!check->adjustmentEnabled) {
                // The safe area is not consulted here, so the next screen change takes the padding
                // back where there is no inset.
                check->DoAdjustment(check->padding);
                check->adjustmentEnabled = true;
            }
}

void IPhoneXCheck::Start() {
    // Follow also runs the handler at once, so the first adjustment happens inside Start. The
    // callback captures this, which is why OnDestroy resets the subscription.
    screenChanged = ScreenManager::Follow("IPhoneXCheck", [this] { CanvasChangedHandler(); });
}

bool IPhoneXCheck::NeedToApplyAdjustment() const {
    ScreenManager* manager = ScreenManager::Instance();
    switch (static_cast<int>(safeArea)) {
    case 0: Engine::Log::Error("[IPhoneXCheck] Please update safe area value to either Top or Bottom"); return false;
    case static_cast<int>(SafeArea::Top): return manager && manager->HasTopSafeArea();
    case static_cast<int>(SafeArea::Bottom): return manager && manager->HasBottomSafeArea();
    default: return false;
    }
}

// An override has to be reversible: a call with the negated offset must undo the earlier call.
void IPhoneXCheck::DoAdjustment(float paddingOffset) {
    auto* rect = GetComponent<Engine::UI::RectTransform>();
    if (!rect)
        return;
    auto* element = GetComponent<LayoutElement>();
    switch (mode) {
    case Mode::Position: {
        const Engine::Vector2 position = rect->AnchoredPosition();
        rect->SetAnchoredPosition({position.X, position.Y + paddingOffset});
        break;
    }
    case Mode::PreferredHeight:
        if (element)
            element->SetPreferredHeight(element->PreferredHeight() + paddingOffset);
        break;
    case Mode::TopPadding: {
        const Engine::Vector2 offset = rect->OffsetMax();
        rect->SetOffsetMax({offset.X, offset.Y + paddingOffset});
        break;
    }
    case Mode::BottomPadding: {
        const Engine::Vector2 offset = rect->OffsetMin();
        rect->SetOffsetMin({offset.X, offset.Y + paddingOffset});
        break;
    }
    case Mode::LayoutGroupTopPadding: PadGroup(GetComponent<LayoutGroup>(), paddingOffset, &RectOffset::Top); break;
    case Mode::LayoutGroupBottomPadding:
        PadGroup(GetComponent<LayoutGroup>(), paddingOffset, &RectOffset::Bottom);
        break;
    case Mode::Height: {
        const Engine::Vector2 size = rect->SizeDelta();
        rect->SetSizeDelta({size.X, size.Y + paddingOffset});
        break;
    }
    case Mode::MinHeight:
        if (element)
            element->SetMinHeight(element->MinHeight() + paddingOffset);
        break;
    case Mode::Width: {
        const Engine::Vector2 size = rect->SizeDelta();
        rect->SetSizeDelta({size.X + paddingOffset, size.Y});
        break;
    }
    }
}

} // namespace Velmora
