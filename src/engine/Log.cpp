/*
 * Sends a log line to a single destination: the head of a linked list of captures, or standard
 * error when the list is empty. The level shortcuts and Exception pass through Write, which reads
 * the head under one process-wide mutex. A capture puts itself at the head when constructed and
 * unlinks itself when destroyed. Its entries have a mutex of their own; where both are held, the
 * list's mutex is taken first.
 */
#include "engine/Log.h"

#include <cstdio>

namespace Engine {
namespace {

std::mutex& CaptureMutex() {
    static std::mutex mutex;
    return mutex;
}

// Returns a reference to the pointer so that callers can replace the head. They must hold
// CaptureMutex while they use it.
LogCapture*& InnermostCapture() {
    static LogCapture* capture = nullptr;
    return capture;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

} // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Exception(const std::exception& error) { Write(LogLevel::Error, error.what()); }

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(CaptureMutex());
    if (LogCapture* capture = InnermostCapture()) {
        // Entries, Count and Clear take just this mutex, so the push needs it too. The list lock
        // above keeps the capture from unlinking meanwhile.
        std::lock_guard entriesLock(capture->mutex);
        capture->entries.push_back({level, std::string(message)});
        return;
    }
    // A string_view need not end in a null character, so its length goes along as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

LogCapture::LogCapture() {
    std::lock_guard lock(CaptureMutex());
    outer = InnermostCapture();
    InnermostCapture() = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(CaptureMutex());
    // Captures end in reverse order of creation; unlink this one wherever it stands.
    for (LogCapture** link = &InnermostCapture(); *link; link = &(*link)->outer) {
        // With B created inside A, destroying A first sets B.outer to null and leaves B at the
        // head.
        if (*link == this) {
            *link = outer;
            break;
        }
    }
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex);
    return entries;
}

size_t LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex);
    size_t count = 0;
    for (const auto& entry : entries)
        if (entry.Message.find(text) != std::string::npos)
            ++count;
    return count;
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex);
    size_t count = 0;
    for (const auto& entry : entries)
        if (entry.Level == level)
            ++count;
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

} // namespace Engine
