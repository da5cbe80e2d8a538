/*
 * Walks the text of /proc/meminfo line by line, picks out two amounts and derives the low-memory
 * flag from them. Parsing is separate from reading the file, so it can run on any text.
 */
#include "host/MemInfo.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace Host {
namespace {

// The value of the line "Name:   123 kB" in bytes.
std::optional<int64_t> Kilobytes(std::string_view line, std::string_view name) {
    // The colon must follow the name directly, so a longer name with the same beginning doesn't
    // match.
    if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != ':')
        return std::nullopt;
    std::string_view rest = line.substr(name.size() + 1);
    // find_first_not_of gives npos when only blanks remain; the min turns that into an empty rest,
    // which from_chars then rejects.
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    int64_t kilobytes = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), kilobytes);
    // The upper bound keeps the multiplication by 1024 from overflowing.
    if (error != std::errc() || kilobytes < 0 || kilobytes > INT64_MAX / 1024)
        return std::nullopt;
    return kilobytes * 1024;
}

} // namespace

MemInfo ParseMemInfo(std::string_view text) {
    MemInfo info;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        // The last line may lack a line break; the min then stops at the end of the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (const auto total = Kilobytes(line, "MemTotal"))
            info.TotalBytes = *total;
        else if (const auto available = Kilobytes(line, "MemAvailable"))
            info.AvailableBytes = *available;
    }
    // With a total but no available amount, 0 is below the tenth and the result is low.
    info.IsLow = info.TotalBytes > 0 && info.AvailableBytes < info.TotalBytes / 10;
    return info;
}

MemInfo ReadMemInfo() {
    std::ifstream file("/proc/meminfo");
    std::stringstream text;
    text << file.rdbuf();
    return ParseMemInfo(text.str());
}

} // namespace Host
