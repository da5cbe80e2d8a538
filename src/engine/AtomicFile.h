#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

// Replaces a file's content in one step: after a crash or a power cut the file holds either the old
// content or the new one, never a mix.
class AtomicFile {
public:
    // Writes a temporary file beside path (owner-only permissions), flushes it to disk and renames it over
    // path. Returns false, with a log line, when any step fails; path is then untouched.
    static bool Write(const std::filesystem::path& path, std::string_view content);
};

} // namespace Engine
