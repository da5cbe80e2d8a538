#pragma once

#include "engine/Task.h"

namespace Engine {

// Lets a task run on unobserved; a fault it ends with is written to the engine's log. A cancellation is not a fault.
void FireAndForget(const Task<void>& task);

} // namespace Engine
