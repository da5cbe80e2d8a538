/*
 * Lists the kinds of feedback the game can pass to HapticFeedback::Trigger.
 */
#pragma once

namespace Velmora {

enum class HapticFeedbackType {
    ImpactLight = 0,
    ImpactMedium = 1,
    ImpactHeavy = 2,
    Success = 3,
    Warning = 4,
    Failure = 5
};

} // namespace Velmora
