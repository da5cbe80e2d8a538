/*
 * Switches the layout group beside it off at start and on again one frame later, from a routine;
 * without a group the routine ends at once.
 */
#include "app/common/RefreshLayoutGroupOnStart.h"

#include "engine/WaitInstruction.h"
#include "engine/ui/LayoutGroup.h"

void RefreshLayoutGroupOnStart::Start() { StartRoutine(Refresh()); }

Engine::Routine RefreshLayoutGroupOnStart::Refresh() {
    const Engine::ObjectHandle<Engine::UI::LayoutGroup> group = GetComponent<Engine::UI::LayoutGroup>();
    if (!group)
        co_return;
    group->SetEnabled(false);
    co_await Engine::NextFrame();
    // The handle is tested again because the group may have gone during the wait.
    if (group)
        group->SetEnabled(true);
}
