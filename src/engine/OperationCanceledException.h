#pragma once

#include <stdexcept>

namespace Engine {

// Thrown by awaiting a cancelled task (a cancelled Delay, a cancelled completion source) and by
// CancellationToken::ThrowIfCancellationRequested. A coroutine that lets it escape ends Canceled, not Faulted.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

} // namespace Engine
