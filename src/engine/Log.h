#pragma once

#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel Level = LogLevel::Info;
    std::string Message;
};

// The engine's log: every line goes to standard error, or to the innermost live LogCapture.
// Safe to call from any thread.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(const std::exception& error);
    static void Write(LogLevel level, std::string_view message);
};

// Collects the log lines written while it lives (tests assert on them); nested captures stack.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // Lines containing the text, at any level.
    size_t Count(std::string_view text) const;
    size_t Count(LogLevel level) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear();

private:
    friend class Log;
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
    LogCapture* outer = nullptr;
};

} // namespace Engine
