#pragma once

#include <memory>
#include <string_view>

#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/ObjectHandle.h"

namespace Velmora {

// Shows a control's states with the clips of the legacy animation component on the same object. The looks
// are set up again whenever the component is enabled after its start.
class BaseControlAnimation : public Engine::Component {
public:
    // The pressed (or on) look and the released (or off) look.
    std::shared_ptr<const Engine::AnimationClip> activeStateAnimation;
    std::shared_ptr<const Engine::AnimationClip> normalStateAnimation;
    std::shared_ptr<const Engine::AnimationClip> disabledAnimation;
    std::shared_ptr<const Engine::AnimationClip> enabledAnimation;

    virtual void SetupInitialState() = 0;
    // Nothing for a missing clip or animation component.
    void PlayClip(const std::shared_ptr<const Engine::AnimationClip>& clip);
    // Poses the object as the clip stands at normalizedTime, without playing it.
    void SampleAnimation(std::string_view clipName, double normalizedTime);
    // At the clip's end.
    void SampleAtEnd(const std::shared_ptr<const Engine::AnimationClip>& clip);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

    Engine::ObjectHandle<Engine::Animation> animationComponent;

private:
    bool initialized = false;
};

} // namespace Velmora
