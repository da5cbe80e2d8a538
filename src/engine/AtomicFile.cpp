/*
 * Replaces a file by writing all content to a sibling with ".tmp" appended and renaming that over
 * the target. Each failure before the rename takes effect removes the temporary file and leaves
 * the target alone. The temporary name is fixed, so two writers must not work on the same path at
 * once.
 */
#include "engine/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "engine/Log.h"

namespace Engine {
namespace {

bool Fail(const std::filesystem::path& path, std::string_view step, int error) {
    Log::Error("Could not write \"" + path.string() + "\": " + std::string(step) + ": " + std::strerror(error));
    return false;
}

bool WriteAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        // write may accept fewer bytes than asked, so the loop drops what was taken and sends the
        // rest. An interruption by a signal before any byte was written is simply retried.
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        content.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

} // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view content, bool syncToDisk) {
    std::error_code ignored;
    // A bare file name has no parent, and its folder is the working directory.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // The error can be ignored because a missing folder makes the open below fail, which is
    // reported.
    std::filesystem::create_directories(folder, ignored);

    const std::filesystem::path temporary = path.string() + ".tmp";
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return Fail(path, "open", errno);
    const bool written = WriteAll(descriptor, content) && (!syncToDisk || ::fsync(descriptor) == 0);
    // Kept now because close may overwrite errno. The descriptor is closed in either case, and the
    // earlier error is the one reported.
    const int writeError = errno;
    if (::close(descriptor) != 0 || !written) {
        const int error = written ? errno : writeError;
        ::unlink(temporary.c_str());
        return Fail(path, "write", error);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Fail(path, "rename", error);
    }
    if (!syncToDisk)
        return true;
    // The rename itself lives in the folder: flush the folder too so it survives a power cut.
    const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to flush the folder doesn't turn the result to false, since the new content is
    // already in place by then.
    if (folderDescriptor >= 0) {
        ::fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
    return true;
}

} // namespace Engine
