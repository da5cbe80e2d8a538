/*
 * Picks the scene's timing record, or one shared default when there is none.
 */
#include "board/AnimationSettingsScript.h"

const AnimationSettingsScript& AnimationSettingsScript::Settings() {
    static const AnimationSettingsScript defaults;
    const AnimationSettingsScript* scene = Instance();
    return scene ? *scene : defaults;
}
