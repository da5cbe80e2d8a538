#pragma once

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Vector.h"

// On a waste element template: shifts the card holder sideways, so the face-up waste lies beside the stock on the
// side the hand mode and the orientation ask for; the anchor keeps its template place.
class LeftHandAdjustmentScript : public Engine::Component {
public:
    float horizontalOffsetPortrait = 0;
    float horizontalOffsetPortraitDealThree = 0;
    float horizontalOffsetLandscape = 0;
    float horizontalOffsetLandscapeDealThree = 0;
    float horizontalOffsetLeftHandPortrait = 0;
    float horizontalOffsetLeftHandLandscape = 0;

    // The pile view calls it whenever it places the element, so a fresh element never shows unshifted.
    void Apply();

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Vector3 nextPosition{0, 0, 0};
    Engine::Vector3 currentPosition{0, 0, 0};
    Engine::Subscription leftHandModeChanged;
    Engine::Subscription screenChanged;
};
