#pragma once

#include <memory>

#include "engine/AnimatorStateInfo.h"

namespace Engine {

class Animator;

// Hooks attached to an animator state: called when the animator enters and leaves that state.
class AnimatorBehaviour {
public:
    virtual ~AnimatorBehaviour() = default;

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {
        (void)animator;
        (void)state;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) {
        (void)animator;
        (void)state;
    }

    // Every animator holds behaviours of its own, so a copied animator needs copies of them.
    virtual std::unique_ptr<AnimatorBehaviour> Clone() const = 0;
};

} // namespace Engine
