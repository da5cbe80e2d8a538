/*
 * Keeps one process-wide list of playing tweens in the order they were added, moves each forward
 * by scaled frame time, and drops those that are done or taken over at the end of the step.
 */
#include "engine/Tweens.h"

#include <vector>

#include "engine/GuardedCall.h"
#include "engine/TweenState.h"

namespace Engine {
namespace {

std::vector<std::shared_ptr<TweenState>>& Running() {
    static std::vector<std::shared_ptr<TweenState>> running;
    return running;
}

bool Leaves(const std::shared_ptr<TweenState>& tween) { return tween->Done() || tween->Adopted; }

} // namespace

void Tweens::Play(const std::shared_ptr<TweenState>& tween) { Running().push_back(tween); }

void Tweens::Step(double gameDeltaSeconds) {
    const double delta = gameDeltaSeconds * TimeScale;
    // A copy: callbacks make new tweens, which start playing next frame.
    const std::vector<std::shared_ptr<TweenState>> playing = Running();
    for (const auto& tween : playing) {
        // Asked for each tween in turn, because a callback earlier in this loop may have killed or
        // adopted one that is still in the copy.
        if (Leaves(tween))
            continue;
        tween->Elapsed += delta;
        GuardedCall([&tween] { tween->AdvanceTo(tween->Elapsed); });
    }
    std::erase_if(Running(), Leaves);
}

size_t Tweens::Count() {
    size_t count = 0;
    for (const auto& tween : Running())
        count += Leaves(tween) ? 0 : 1;
    return count;
}

void Tweens::Reset() {
    // Handles share these states and may outlive the list; the flag makes Done true for them.
    for (const auto& tween : Running())
        tween->Killed = true;
    Running().clear();
    TimeScale = 1;
}

} // namespace Engine
