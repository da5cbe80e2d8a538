#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

// Replaces a file's content in one step: a reader sees either the old content or the new one, never a mix.
class AtomicFile {
public:
    // Writes a temporary file beside path (owner-only permissions) and renames it over path. With
    // syncToDisk the data is flushed to the disk first, which survives a power cut but costs milliseconds;
    // without it the file still survives a crash of the program. Returns false, with a log line, when any step
    // fails; path is then untouched.
    static bool Write(const std::filesystem::path& path, std::string_view content, bool syncToDisk = true);
};

} // namespace Engine
