/*
 * Attaches a completion callback that rethrows the stored exception, since catching it is how its
 * type and message are reached; the catch-all covers exceptions not derived from std::exception.
 */
#include "engine/FireAndForget.h"

#include "engine/Log.h"

namespace Engine {

void FireAndForget(const Task<void>& task) {
    task.OnCompleted([](const Task<void>& finished) {
        if (!finished.IsFaulted())
            return;
        try {
            std::rethrow_exception(finished.Exception());
        } catch (const std::exception& error) {
            Log::Exception(error);
        } catch (...) {
            Log::Error("Unknown exception in an asynchronous task");
        }
    });
}

} // namespace Engine
