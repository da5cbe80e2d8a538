#pragma once

#include <functional>
#include <memory>

#include "engine/AnimationCurve.h"
#include "engine/Ease.h"
#include "engine/Vector.h"

namespace Engine {

class GameObject;
struct TweenState;

// A handle to a tween: a change of one transform (or a value) over a duration. A tween plays from the frame
// after it is made, unless a sequence takes it; it reads its start value when it starts (after its delay), and
// it ends without callbacks once its target is destroyed. Without SetEase it eases out quadratically.
class Tween {
public:
    // An empty handle: every operation does nothing.
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state(std::move(state)) {}

    // To a world position; the object's parents may move meanwhile.
    static Tween Move(GameObject& object, Vector3 to, double seconds);
    static Tween LocalMove(GameObject& object, Vector3 to, double seconds);
    static Tween LocalMoveX(GameObject& object, float to, double seconds);
    static Tween LocalMoveZ(GameObject& object, float to, double seconds);
    // Euler degrees, each angle interpolated on its own (0 to 180 turns half a turn, not the short way round).
    static Tween LocalRotate(GameObject& object, Vector3 eulerDegrees, double seconds);
    static Tween Scale(GameObject& object, Vector3 to, double seconds);
    // onValue gets the eased value every frame; the tween belongs to owner and ends when owner is destroyed.
    static Tween Value(GameObject& owner, float from, float to, double seconds, std::function<void(float)> onValue);

    Tween& SetDelay(double seconds);
    Tween& SetEase(Ease ease);
    // The curve maps progress to eased progress; its values may leave [0, 1].
    Tween& SetEase(AnimationCurve curve);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Ends now, without callbacks.
    void Kill();
    // Jumps to the end now: starts it if needed, applies the end value, then completes, with the callbacks that
    // have not fired yet.
    void Complete();
    // Neither finished nor killed.
    bool IsActive() const;

protected:
    friend class Sequence;

    std::shared_ptr<TweenState> state;
};

} // namespace Engine
