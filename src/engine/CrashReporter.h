#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What a crash report would carry: custom keys, the user id and the latest log lines. Kept in memory and
// written to "crash_metadata.json" in the data folder after every change:
//   {"user_id": "...", "keys": {"idfv": "..."}, "log": ["...", ...]}
// Main thread only.
class CrashReporter {
public:
    static constexpr size_t MaxLogLines = 100;

    static void SetCustomKey(std::string_view key, std::string_view value);
    static void SetUserId(std::string_view id);
    // Keeps the latest MaxLogLines lines.
    static void Log(std::string_view line);

    static std::optional<std::string> CustomKey(std::string_view key);
    static std::map<std::string, std::string, std::less<>> CustomKeys();
    static std::string UserId();
    static std::vector<std::string> LogLines();
    // Forgets everything in memory; tests start from here.
    static void Clear();
};

} // namespace Engine
