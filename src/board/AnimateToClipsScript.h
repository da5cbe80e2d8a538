#pragma once

#include "board/WinAnimation.h"
#include "engine/Vector.h"

// Cards bounce away across the table one after another, to the left in the left-handed layout; completes after
// six seconds, whether or not the last cards have set out.
class AnimateToClipsScript : public WinAnimation {
public:
    static constexpr float EffTime = 3;
    static constexpr float CardStagger = 0.15f;
    static constexpr double Duration = 6;

    void AnimateWin(const std::vector<Engine::GameObject*>& cards) override;
    // The card's place in its holder at t (0 to 1 of its flight, beyond 1 it rests on the floor).
    static Engine::Vector3 BouncePosition(float t, float cx, float cy);
};
