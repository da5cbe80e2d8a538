#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace Engine {

// What a timed routine waits for: `co_await Engine::WaitForSeconds(0.5);`. The wait starts when it is awaited,
// so one instruction may be awaited again and again. Only timed routines can await these.
class WaitInstruction {
public:
    static WaitInstruction NextFrame();
    // Game time: stretched by the time scale, frozen at scale 0.
    static WaitInstruction Seconds(double seconds);
    // Real time since start-up, whatever the time scale.
    static WaitInstruction RealSeconds(double seconds);
    // Checked once a frame, first in the frame after the await.
    static WaitInstruction Until(std::function<bool()> condition);

    // The scheduler's view of a wait in progress.
    void Begin();
    bool Ready() const;

    bool await_ready() const { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> routine) {
        Begin();
        routine.promise().Wait = *this;
    }
    void await_resume() const {}

private:
    enum class Kind { Frame, GameTime, RealTime, Condition };
    Kind kind = Kind::Frame;
    double seconds = 0;
    double deadline = 0;
    int64_t startFrame = 0;
    std::function<bool()> condition;
};

inline WaitInstruction NextFrame() { return WaitInstruction::NextFrame(); }
inline WaitInstruction WaitForSeconds(double seconds) { return WaitInstruction::Seconds(seconds); }
inline WaitInstruction WaitForSecondsRealtime(double seconds) { return WaitInstruction::RealSeconds(seconds); }
inline WaitInstruction WaitUntil(std::function<bool()> condition) {
    return WaitInstruction::Until(std::move(condition));
}

} // namespace Engine
