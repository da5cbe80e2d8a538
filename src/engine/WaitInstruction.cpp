#include "engine/WaitInstruction.h"

#include "engine/Clock.h"

namespace Engine {
namespace {

// Game time grows by sums of frame deltas; without the margin a wait of exactly n frames could end one late.
constexpr double TimeMargin = 1e-9;

} // namespace

WaitInstruction WaitInstruction::NextFrame() { return {}; }

WaitInstruction WaitInstruction::Seconds(double seconds) {
    WaitInstruction wait;
    wait.kind = Kind::GameTime;
    wait.seconds = seconds;
    return wait;
}

WaitInstruction WaitInstruction::RealSeconds(double seconds) {
    WaitInstruction wait;
    wait.kind = Kind::RealTime;
    wait.seconds = seconds;
    return wait;
}

WaitInstruction WaitInstruction::Until(std::function<bool()> condition) {
    WaitInstruction wait;
    wait.kind = Kind::Condition;
    wait.condition = std::move(condition);
    return wait;
}

void WaitInstruction::Begin() {
    startFrame = Clock::FrameCount();
    switch (kind) {
    case Kind::GameTime: deadline = Clock::Time() + seconds; break;
    case Kind::RealTime: deadline = Clock::RealtimeSinceStartup() + seconds; break;
    case Kind::Frame:
    case Kind::Condition: break;
    }
}

bool WaitInstruction::Ready() const {
    // Every wait lasts into a later frame, even one of zero seconds.
    if (Clock::FrameCount() <= startFrame)
        return false;
    switch (kind) {
    case Kind::Frame: return true;
    case Kind::GameTime: return Clock::Time() + TimeMargin >= deadline;
    case Kind::RealTime: return Clock::RealtimeSinceStartup() + TimeMargin >= deadline;
    case Kind::Condition: return !condition || condition();
    }
    return true;
}

} // namespace Engine
