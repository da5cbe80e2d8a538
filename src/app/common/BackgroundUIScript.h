#pragma once

#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"

// The background canvas: the start logo, which fades out over the first frames, the static banner and the daily
// challenge's logo.
class BackgroundUIScript : public Engine::Component {
public:
    static constexpr float LogoFadePerSecond = 0.5f;

    Engine::ObjectHandle<Engine::UI::Image> companyLogo;
    Engine::ObjectHandle<Engine::UI::Image> staticBanner;
    Engine::ObjectHandle<Engine::UI::Image> dailyLogo;

protected:
    void Start() override;

private:
    Engine::Routine FadeOutLogo();
};
