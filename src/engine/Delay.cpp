#include "engine/Delay.h"

#include <chrono>

#include "engine/MainThread.h"
#include "engine/TaskCompletionSource.h"

namespace Engine {

Task<void> Delay(int milliseconds, CancellationToken cancellation) {
    const TaskCompletionSource<void> source;
    if (cancellation.IsCancellationRequested()) {
        source.SetCanceled();
        return source.Task();
    }
    if (milliseconds <= 0) {
        source.SetResult();
        return source.Task();
    }
    // The timer keeps the registration, so a delay that ran out no longer listens to the token.
    auto registration = std::make_shared<CancellationRegistration>();
    const MainThread::TimerId timer =
        MainThread::PostDelayed(std::chrono::milliseconds(milliseconds), [source, registration] {
            *registration = CancellationRegistration();
            source.TrySetResult();
        });
    *registration = cancellation.Register([source, timer] {
        MainThread::CancelDelayed(timer);
        source.TrySetCanceled();
    });
    return source.Task();
}

} // namespace Engine
