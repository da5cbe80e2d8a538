#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// The assets shipped with the program, loaded by name: the name "Config/Ads" is the file "Config/Ads.json"
// or "Config/Ads.txt" under the assets folder, else under the folder of generated assets (the pictures and
// sounds the build draws, "Generated/..."). Names that could leave those folders are refused.
class Resources {
public:
    // The file's text; none (with one warning) when the asset is missing or the name is refused.
    static std::optional<std::string> LoadText(std::string_view name);
    // The bytes of the first file name + extension that exists, trying the extensions in order; none (with one
    // warning) as for LoadText.
    static std::optional<std::string> LoadBytes(std::string_view name, std::span<const std::string_view> extensions);
    // The first file name + extension that exists, as LoadBytes would read it; none (quiet) otherwise.
    static std::optional<std::filesystem::path> Find(std::string_view name,
                                                     std::span<const std::string_view> extensions);
    // Whether a file name + one of the extensions exists in either folder (quiet; refused names do not).
    static bool Exists(std::string_view name, std::span<const std::string_view> extensions);
    // The asset parsed as JSON; none (with one log line) when it is missing, refused or not JSON.
    static std::optional<nlohmann::json> LoadJson(std::string_view name);

    // Env SOLITAIRE_ASSETS_DIR, else "assets" two folders above the executable, else the source tree's.
    static std::filesystem::path AssetsPath();
    // Env SOLITAIRE_GENERATED_ASSETS_DIR, else the build's own folder of generated assets.
    static std::filesystem::path GeneratedAssetsPath();
};

} // namespace Engine
