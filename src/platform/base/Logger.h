#pragma once

#include <cstdint>
#include <string_view>

namespace Velmora {

enum class LogLevel : int32_t { None = 0, Error = 1, Warning = 2, Info = 3, Verbose = 4 };

// The platform's leveled logger. Messages go to the engine's log unchanged: callers add their own
// "[VMRSDK][Area]" prefixes.
class Logger {
public:
    static Velmora::LogLevel LogLevel();
    static void SetLogLevel(Velmora::LogLevel level);

    static void LogError(std::string_view message);
    static void LogWarning(std::string_view message);
    static void Log(std::string_view message);
    // Written at the engine's information severity: the engine has no verbose one.
    static void LogVerbose(std::string_view message);

private:
    static inline int32_t logLevel = 1;
};

} // namespace Velmora
