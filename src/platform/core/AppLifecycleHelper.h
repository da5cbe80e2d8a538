#pragma once

#include <optional>

#include "engine/CallbackList.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Task.h"
#include "engine/WaitInstruction.h"

namespace Velmora {

// Lives on the platform's host object: turns the engine's pause and focus callbacks into events and keeps the
// total time spent in the background.
class AppLifecycleHelper : public Engine::Component {
public:
    // (paused, seconds): on a resume the length of the pause just ended; on a pause 0, or the time since an
    // earlier pause that was never answered by a resume.
    Engine::CallbackList<bool, float> OnApplicationPauseEvent;
    Engine::CallbackList<bool> OnApplicationFocusEvent;

    // The finished pauses plus the running one.
    float TotalPauseTime() const;
    // 0 when not paused.
    float TimeFromLastPause() const;
    // 0 when focus was never lost.
    float TimeFromLastUnfocus() const;

    // Completes with true once a timed routine on this component has waited on the instruction.
    Engine::Task<bool> AsyncYieldInstruction(Engine::WaitInstruction instruction);

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    float totalPauseTime = 0;
    std::optional<Engine::Clock::UtcTime> pauseDateTime;
    // Never cleared.
    std::optional<Engine::Clock::UtcTime> unfocusDateTime;
};

} // namespace Velmora
