#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/AnimatorBehaviour.h"

namespace Engine {

// A move from one state to another. It is taken at an animator tick once every condition it has holds; one
// without conditions is taken at the first tick in its state.
struct AnimatorTransition {
    std::string To;
    // Set by Animator::SetTrigger; taking the transition consumes it.
    std::string Trigger;
    struct IntegerEquals {
        std::string Parameter;
        int32_t Value = 0;
    };
    std::optional<IntegerEquals> Integer;
    // Normalised time of the state from which on the transition may be taken.
    std::optional<double> ExitTime;
};

struct AnimatorState {
    std::string Name;
    // Null for a state that animates nothing.
    std::shared_ptr<const AnimationClip> Clip;
    // Checked in this order; the first that can be taken wins.
    std::vector<AnimatorTransition> Transitions;
    std::vector<std::unique_ptr<AnimatorBehaviour>> Behaviours;
};

// The state machine an animator runs.
struct AnimatorController {
    std::vector<AnimatorState> States;
    // Empty: the first state.
    std::string DefaultState;
};

} // namespace Engine
