#pragma once

#include <cstdint>
#include <string>

namespace Engine {

// Where an animator stands: its current state and how far through that state's clip it is.
struct AnimatorStateInfo {
    std::string Name;
    // Animator::StringToHash(Name); 0 before the animator has entered a state.
    int32_t ShortNameHash = 0;
    // Fraction of the clip played: goes past 1 once a clip that does not loop has ended, wraps to 0 for one that
    // loops. A state without a clip (or of length 0) stands at 1.
    double NormalizedTime = 0;
    // Seconds of the state's clip.
    double Length = 0;
    bool Loop = false;
};

} // namespace Engine
