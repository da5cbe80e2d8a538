#pragma once

#include <cstdint>
#include <memory>

#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Label.h"

namespace Velmora {

// Shows a change of a value beside it, "+5" or "-5", with an opening clip, and hides it with a closing clip.
class VelmoraValueNotificationLabel : public Engine::Component {
public:
    Engine::ObjectHandle<Engine::UI::Label> label;
    std::shared_ptr<const Engine::AnimationClip> offAnimation;
    std::shared_ptr<const Engine::AnimationClip> openAnimation;
    std::shared_ptr<const Engine::AnimationClip> closeAnimation;
    Engine::Color positiveColour{1, 1, 1, 1};
    Engine::Color negativeColour{1, 1, 1, 1};

    // Nothing for 0.
    void ShowValue(int64_t value);
    void HideValue();
    bool HasCloseAnimation() const { return hasCloseAnimation; }

protected:
    void Awake() override;

private:
    void Play(const std::shared_ptr<const Engine::AnimationClip>& clip);

    bool hasCloseAnimation = false;
    Engine::ObjectHandle<Engine::Animation> animationComponent;
};

} // namespace Velmora
