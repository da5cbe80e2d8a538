/*
 * Plays clips for a change of value: Awake starts the off clip, ShowValue sets text and colour and
 * plays the opening clip, HideValue plays the closing one. Play does nothing without an Animation
 * component or a clip, so each clip is optional.
 */
#include "ui/VelmoraValueNotificationLabel.h"

#include <string>

namespace Velmora {

void VelmoraValueNotificationLabel::ShowValue(int64_t value) {
    if (value == 0)
        return;
    if (Engine::UI::Label* text = label.Get()) {
        text->Color = value < 0 ? negativeColour : positiveColour;
        // std::to_string writes the minus itself, so only a gain needs a sign added.
        text->SetText(value < 0 ? std::to_string(value) : "+" + std::to_string(value));
    }
    Play(openAnimation);
}

void VelmoraValueNotificationLabel::HideValue() {
    if (hasCloseAnimation)
        Play(closeAnimation);
}

void VelmoraValueNotificationLabel::Awake() {
    hasCloseAnimation = closeAnimation != nullptr;
    animationComponent = GetComponent<Engine::Animation>();
    if (animationComponent)
        animationComponent->PlayAutomatically = false;
    Play(offAnimation);
}

void VelmoraValueNotificationLabel::Play(const std::shared_ptr<const Engine::AnimationClip>& clip) {
    Engine::Animation* animation = animationComponent.Get();
    if (!animation || !clip)
        return;
    animation->Stop();
    if (!animation->GetClip(clip->Name))
        animation->AddClip(clip, clip->Name);
    animation->Play(clip->Name);
}

} // namespace Velmora
