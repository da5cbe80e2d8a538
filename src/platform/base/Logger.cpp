/*
 * Passes a message on when the current level is at least the message's own. At the initial level 1
 * just errors get through; at 2 warnings join them, at 3 information and at 4 verbose messages.
 */
#include "platform/base/Logger.h"

#include "engine/Log.h"

namespace Velmora {

LogLevel Logger::LogLevel() { return static_cast<Velmora::LogLevel>(logLevel); }

void Logger::SetLogLevel(Velmora::LogLevel level) { logLevel = static_cast<int32_t>(level); }

void Logger::LogError(std::string_view message) {
    if (logLevel >= 1) {
        Engine::Log::Error(message);
    }
}

void Logger::LogWarning(std::string_view message) {
    if (logLevel >= 2) {
        Engine::Log::Warning(message);
    }
}

void Logger::Log(std::string_view message) {
    if (logLevel >= 3) {
        Engine::Log::Info(message);
    }
}

void Logger::LogVerbose(std::string_view message) {
    if (logLevel >= 4) {
        Engine::Log::Info(message);
    }
}

} // namespace Velmora
