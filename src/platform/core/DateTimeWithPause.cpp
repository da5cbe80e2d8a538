/*
 * Takes elapsed time from the clock and removes pauses by comparing the pause total now with the
 * one saved in the stamp.
 */
#include "platform/core/DateTimeWithPause.h"

#include "platform/core/AppLifecycleHelper.h"
#include "platform/core/SDKCore.h"

namespace Velmora {

namespace {

float TotalPauseTime() {
    const AppLifecycleHelper* helper = SDKCore::LifecycleHelper();
    return helper ? helper->TotalPauseTime() : 0.0f;
}

} // namespace

DateTimeWithPause DateTimeWithPause::UtcNow() { return {Engine::Clock::UtcNow(), TotalPauseTime()}; }

float DateTimeWithPause::SecondsPassed(bool includePauseTime) const {
    const auto seconds = static_cast<float>(std::chrono::duration<double>(Engine::Clock::UtcNow() - Date).count());
    // Stamped at pause total 5 and read 60 seconds later at 12, it gives 60 - (12 - 5) = 53.
    return includePauseTime ? seconds : seconds - (TotalPauseTime() - Pause);
}

} // namespace Velmora
