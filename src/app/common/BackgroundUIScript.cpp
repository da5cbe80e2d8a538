/*
 * Start launches a routine that lowers the logo's alpha frame by frame, then deactivates its
 * object.
 */
#include "app/common/BackgroundUIScript.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/WaitInstruction.h"

void BackgroundUIScript::Start() {
    if (companyLogo)
        StartRoutine(FadeOutLogo());
}

Engine::Routine BackgroundUIScript::FadeOutLogo() {
    for (float alpha = companyLogo->Color.A; alpha > 0;
         alpha -= LogoFadePerSecond * static_cast<float>(Engine::Clock::DeltaTime())) {
        // The logo may be destroyed during the wait, so each pass tests it again.
        if (!companyLogo)
            co_return;
        companyLogo->Color.A = alpha;
        co_await Engine::NextFrame();
    }
    if (companyLogo)
        companyLogo->Object().SetActive(false);
}
