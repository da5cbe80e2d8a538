#pragma once

#include <exception>

#include "engine/Log.h"

namespace Engine {

// Runs call; an exception it throws is logged, so that one component's fault does not end the frame.
template <class Call>
void GuardedCall(Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Exception(error);
    } catch (...) {
        Log::Error("A component callback threw a value that is not an exception");
    }
}

} // namespace Engine
