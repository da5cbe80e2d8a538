/*
 * Plays a win animation in which each card follows a bouncing path computed from one linear time
 * value. AnimateWin gives every card a random spread and a start delayed by its index, and
 * BouncePosition turns flight time into a local position. A separate tween, which moves this
 * object to where it already is, serves as the clock for completion.
 */
#include "board/AnimateToClipsScript.h"

#include <algorithm>

#include "engine/ObjectHandle.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "gamedata/Preferences.h"

using Engine::GameObject;
using Engine::Tween;

void AnimateToClipsScript::AnimateWin(const std::vector<GameObject*>& cards) {
    const float side = Solitaire::Persistence::Preferences::Instance().LeftHandMode() ? -1.0f : 1.0f;
    for (size_t i = 0; i < cards.size(); ++i) {
        GameObject& card = *cards[i];
        const float cx = side * Engine::Random::Range(0.4f, 1.3f);
        const float cy = Engine::Random::Range(0.7f, 1.0f);
        card.SetActive(false);
        // Card 10 runs from -1.5 to 3 in 4.5 seconds, so its value gains one per second and passes
        // zero after 1.5 seconds.
        const float extra = CardStagger * static_cast<float>(i);
        // The value starts below zero so that each card waits its turn hidden.
        Tween::Value(card, -extra, EffTime, EffTime + extra,
                     [object = Engine::ObjectHandle<GameObject>(card), cx, cy](float value) {
                         const float t = value / EffTime;
                         if (t > 0 && !object->ActiveSelf())
                             object->SetActive(true);
                         object->LocalPosition = BouncePosition(t, cx, cy);
                     })
            .SetEase(Engine::Ease::Linear);
    }
    Tween::LocalMove(Object(), Object().LocalPosition, Duration)
        .OnComplete([self = Engine::ObjectHandle<AnimateToClipsScript>(this)] {
            if (self)
                self->TriggerCompletedEvent();
        });
}

Engine::Vector3 AnimateToClipsScript::BouncePosition(float t, float cx, float cy) {
    const float a = 13 * t;
    float b = a;
    // Folds a into one arc from -2.5 to 2.5: at t = 0.5, a = 6.5 becomes b = 1.5.
    while (b > 2.5f)
        b -= 5;
    // Height is the drop below the start, at most 6.25 in flight; the blend makes each bounce
    // lower until t = 1 gives 6.25 for any b.
    const float height = b * b + std::clamp(t, 0.0f, 1.0f) * (6.25f - b * b);
    return {a * cx, -height * cy, 0};
}
