#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace AssetGen {

// One generated file: its Resources name ("Generated/Cards/CardBack_Blue"), its extension and how to write it.
struct Asset {
    std::string Name;
    std::string Extension;
    // False when the file could not be written.
    std::function<bool(const std::filesystem::path& file)> Write;
};

using Assets = std::vector<Asset>;

} // namespace AssetGen
