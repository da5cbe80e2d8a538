/*
 * Measures pauses and focus losses as differences between UTC clock readings and passes the
 * engine's callbacks on as events. The stored pause start doubles as the paused flag: it is set on
 * a pause and emptied on a resume.
 */
#include "platform/core/AppLifecycleHelper.h"

#include "engine/TaskCompletionSource.h"

namespace Velmora {

namespace {

float SecondsSince(const std::optional<Engine::Clock::UtcTime>& start) {
    if (!start)
        return 0;
    return static_cast<float>(std::chrono::duration<double>(Engine::Clock::UtcNow() - *start).count());
}

// Both parameters are taken by value, so the coroutine still owns them after AsyncYieldInstruction
// has returned.
Engine::Routine WaitOnce(Engine::WaitInstruction instruction, Engine::TaskCompletionSource<bool> completion) {
    co_await instruction;
    completion.TrySetResult(true);
}

} // namespace

float AppLifecycleHelper::TotalPauseTime() const { return totalPauseTime + TimeFromLastPause(); }

float AppLifecycleHelper::TimeFromLastPause() const { return SecondsSince(pauseDateTime); }

float AppLifecycleHelper::TimeFromLastUnfocus() const { return SecondsSince(unfocusDateTime); }

Engine::Task<bool> AppLifecycleHelper::AsyncYieldInstruction(Engine::WaitInstruction instruction) {
    Engine::TaskCompletionSource<bool> completion;
    StartRoutine(WaitOnce(std::move(instruction), completion));
    return completion.Task();
}

void AppLifecycleHelper::OnApplicationPause(bool paused) {
    // Read before the branches below overwrite or clear the start. A pause at 10 s and a resume at
    // 25 s add 15 to the total and raise (false, 15).
    const float sinceLastPause = TimeFromLastPause();
    if (paused) {
        // A second pause without a resume restarts the pause; the first one's time is not added.
        pauseDateTime = Engine::Clock::UtcNow();
    } else {
        totalPauseTime += sinceLastPause;
        pauseDateTime.reset();
    }
    OnApplicationPauseEvent.Raise(paused, sinceLastPause);
}

void AppLifecycleHelper::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus)
        unfocusDateTime = Engine::Clock::UtcNow();
    OnApplicationFocusEvent.Raise(hasFocus);
}

} // namespace Velmora
