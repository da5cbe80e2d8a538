#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Lib {

// Inflates gzip (or zlib) data. nullopt when the data is corrupt, truncated, or would inflate beyond
// maxOutputBytes: a peer's small body must not become an unbounded allocation.
std::optional<std::string> Gunzip(std::string_view compressed, size_t maxOutputBytes);
// Gzip-compresses; used by tests and tools that need gzip bodies.
std::string Gzip(std::string_view bytes);

} // namespace Lib
