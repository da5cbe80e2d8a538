/*
 * Finds read-only assets by name in two folders and loads them as bytes, text or JSON. LoadJson
 * builds on LoadText, which calls LoadBytes, and Find does the lookup for them and for Exists.
 * Names are checked before they are joined to a folder, and failures come back as nullopt. The
 * folders are worked out again on each call, so a changed environment variable takes effect at
 * once.
 */
#include "engine/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace Engine {
namespace {

constexpr std::string_view TextExtensions[] = {".json", ".txt"};

// Relative names of plain components only: no "..", ".", empty parts, backslashes or NUL.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound includes name.size() so that a trailing slash is caught: for "a/" the second round
    // starts at 2 and sees an empty part. For "a/b" the start moves from 0 to 2 to 4 and the loop
    // ends.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// Spells out NUL characters, so a refused name shows in the log where it contained one.
std::string Printable(std::string_view name) {
    std::string text;
    for (const char c : name)
        text += c == '\0' ? std::string("\\0") : std::string(1, c);
    return text;
}

} // namespace

std::optional<std::string> Resources::LoadText(std::string_view name) { return LoadBytes(name, TextExtensions); }

std::optional<std::string> Resources::LoadBytes(std::string_view name, std::span<const std::string_view> extensions) {
    if (!IsSafeName(name)) {
        Log::Warning("Refused the asset name \"" + Printable(name) + "\"");
        return std::nullopt;
    }
    if (const auto file = Find(name, extensions)) {
        std::ifstream stream(*file, std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }
    Log::Warning("No asset named \"" + std::string(name) + "\" in \"" + AssetsPath().string() + "\" or \"" +
                 GeneratedAssetsPath().string() + "\"");
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view name,
                                                     std::span<const std::string_view> extensions) {
    // Repeated here because Exists reaches this function without passing through LoadBytes.
    if (!IsSafeName(name))
        return std::nullopt;
    // The folder takes priority over the extension: a .txt in the assets folder wins over a .json
    // of the same name in the generated one.
    for (const std::filesystem::path& folder : {AssetsPath(), GeneratedAssetsPath()})
        for (const std::string_view extension : extensions) {
            // The extension is appended, not substituted, so a name that contains a dot, such as
            // "a.b", stays whole.
            std::filesystem::path file = folder / (std::string(name) + std::string(extension));
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error))
                return file;
        }
    return std::nullopt;
}

bool Resources::Exists(std::string_view name, std::span<const std::string_view> extensions) {
    return Find(name, extensions).has_value();
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view name) {
    const auto text = LoadText(name);
    if (!text)
        return std::nullopt;
    // The false argument turns parse exceptions off; bad input gives a discarded value instead.
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
        Log::Error("The asset \"" + std::string(name) + "\" is not JSON");
        return std::nullopt;
    }
    return document;
}

std::filesystem::path Resources::AssetsPath() {
    // An empty variable counts as unset, so the search goes on to the folders below.
    if (const char* folder = std::getenv("SOLITAIRE_ASSETS_DIR"); folder != nullptr && *folder != '\0')
        return folder;
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // Looks two levels above the executable's folder: for /x/build/bin/game this is /x/assets.
        // When that is not a directory, the path set at compile time is used.
        const std::filesystem::path beside = executable.parent_path() / ".." / ".." / "assets";
        if (std::filesystem::is_directory(beside, error))
            return beside.lexically_normal();
    }
    return SOLITAIRE_SOURCE_ASSETS_DIR;
}

std::filesystem::path Resources::GeneratedAssetsPath() {
    if (const char* folder = std::getenv("SOLITAIRE_GENERATED_ASSETS_DIR"); folder != nullptr && *folder != '\0')
        return folder;
    return SOLITAIRE_GENERATED_ASSETS_DIR;
}

} // namespace Engine
