/*
 * Places a waste element's card holder from remembered template positions and the current
 * settings. Awake has to store those positions before Apply uses them; Start applies once and then
 * again on each change of hand mode or screen.
 */
#include "board/LeftHandAdjustmentScript.h"

#include "board/ElementScript.h"
#include "board/Orientation.h"
#include "board/StackScript.h"
#include "gamedata/Preferences.h"
#include "ui/ScreenManager.h"

void LeftHandAdjustmentScript::Awake() {
    if (const auto* element = GetComponent<ElementScript>()) {
        nextPosition = element->next->LocalPosition;
        currentPosition = element->current->LocalPosition;
    }
}

void LeftHandAdjustmentScript::Start() {
    Apply();
    leftHandModeChanged = Solitaire::Persistence::Preferences::Instance().LeftHandModeChanged.Add([this] { Apply(); });
    if (auto* screens = Velmora::ScreenManager::Instance())
        screenChanged = screens->ScreenChanged.Add([this] { Apply(); });
}

void LeftHandAdjustmentScript::Apply() {
    auto* element = GetComponent<ElementScript>();
    if (!element)
        return;
    const bool portrait = IsPortraitOrientation();
    float x = 0;
    // The left-hand offsets depend on orientation alone; the others also need the pile's model to
    // tell the deal kind, and without it the positions stay as they are.
    if (Solitaire::Persistence::Preferences::Instance().LeftHandMode()) {
        x = portrait ? horizontalOffsetLeftHandPortrait : horizontalOffsetLeftHandLandscape;
    } else {
        const auto* pile = GetComponentInParent<StackScript>(true);
        if (!pile || !pile->Stack)
            return;
        const bool dealThree = dynamic_cast<const Solitaire::Common::Stack::DealThree*>(pile->Stack) != nullptr;
        x = portrait ? (dealThree ? horizontalOffsetPortraitDealThree : horizontalOffsetPortrait)
                     : (dealThree ? horizontalOffsetLandscapeDealThree : horizontalOffsetLandscape);
    }
    // The offset replaces x instead of being added, so repeated calls do not drift.
    element->current->LocalPosition = {x, currentPosition[1], currentPosition[2]};
    element->next->LocalPosition = nextPosition;
}
