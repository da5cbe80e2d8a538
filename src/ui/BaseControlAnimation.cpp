/*
 * Registers the control's clips with the animation component by name, then plays or samples them
 * by that name. Derived classes supply the initial look, which is set up in Start and on later
 * enables.
 */
#include "ui/BaseControlAnimation.h"

namespace Velmora {

void BaseControlAnimation::PlayClip(const std::shared_ptr<const Engine::AnimationClip>& clip) {
    if (clip && animationComponent)
        animationComponent->Play(clip->Name);
}

void BaseControlAnimation::SampleAnimation(std::string_view clipName, double normalizedTime) {
    Engine::Animation* animation = animationComponent.Get();
    Engine::Animation::ClipState* state = animation ? animation->State(clipName) : nullptr;
    if (!state)
        return;
    state->SetNormalizedTime(normalizedTime);
    // The state is enabled just for the one sample; left on, the clip would go on affecting the
    // object.
    state->Enabled = true;
    animation->Sample();
    state->Enabled = false;
}

void BaseControlAnimation::SampleAtEnd(const std::shared_ptr<const Engine::AnimationClip>& clip) {
    if (clip)
        SampleAnimation(clip->Name, 1);
}

void BaseControlAnimation::Awake() {
    animationComponent = GetComponent<Engine::Animation>();
    if (!animationComponent)
        return;
    for (const auto& clip : {activeStateAnimation, normalStateAnimation, disabledAnimation, enabledAnimation})
        if (clip && !animationComponent->GetClip(clip->Name))
            animationComponent->AddClip(clip, clip->Name);
}

void BaseControlAnimation::Start() {
    SetupInitialState();
    initialized = true;
}

void BaseControlAnimation::OnEnable() {
    // The first enable comes before Start, which does the first setup itself.
    if (initialized)
        SetupInitialState();
}

} // namespace Velmora
