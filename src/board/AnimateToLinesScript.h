#pragma once

#include <vector>

#include "board/WinAnimation.h"
#include "engine/Vector.h"

// Cards fly one after another onto the lines drawn by the Polyline components below this object, shrinking and
// turning over on the way. It never completes: it lasts until the player taps, and the cards, now its children,
// are destroyed with it.
class AnimateToLinesScript : public WinAnimation {
public:
    struct Segment {
        Engine::Vector3 Start;
        Engine::Vector3 End;
    };

    float nextCardDelay = 0.025f;
    float moveDuration = 0.25f;
    float startDelay = 1.5f;
    float cardScale = 0.25f;

    void AnimateWin(const std::vector<Engine::GameObject*>& cards) override;
    // World points, one an object: the segments share the objects by their length.
    std::vector<Engine::Vector3> ComputeTargetPositions(size_t objectCount) const;
    // In world space, line after line in hierarchy order.
    std::vector<Segment> CollectLineSegments() const;
    static std::vector<Engine::Vector3> SpreadOverSegments(const std::vector<Segment>& segments, size_t objectCount);
};
