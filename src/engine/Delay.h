#pragma once

#include "engine/CancellationToken.h"
#include "engine/Task.h"

namespace Engine {

// Completes once `milliseconds` of real time (Clock::RealtimeSinceStartup) have passed, from Pump; zero or less
// completes at once. Cancelling the token ends it Canceled at once: awaiting it throws OperationCanceledException.
Task<void> Delay(int milliseconds, CancellationToken cancellation = {});

} // namespace Engine
