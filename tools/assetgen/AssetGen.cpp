// Draws and synthesises the game's pictures and sounds into the folder given on the command line, under the
// names the game loads them by, and writes "Generated/Manifest.json" (the names by kind) last, so the build
// can tell a finished set from an interrupted one.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "Asset.h"
#include "BoardMarks.h"
#include "CardBacks.h"
#include "CardFronts.h"
#include "Icons.h"
#include "LanguageBadges.h"
#include "Sounds.h"
#include "Tables.h"

namespace fs = std::filesystem;
using AssetGen::Asset;
using AssetGen::Assets;

namespace {

Assets AllAssets() {
    Assets all;
    for (Assets (*group)() : {AssetGen::CardFronts, AssetGen::CardBacks, AssetGen::Tables, AssetGen::BoardMarks,
                              AssetGen::Icons, AssetGen::LanguageBadges, AssetGen::Sounds}) {
        Assets assets = group();
        std::move(assets.begin(), assets.end(), std::back_inserter(all));
    }
    return all;
}

// The kind is the folder under "Generated/": "Generated/Cards/CardBack_Blue" is one of the "Cards".
std::string KindOf(const std::string& name) {
    const size_t start = name.find('/') + 1;
    return name.substr(start, name.find('/', start) - start);
}

// Every asset written on a few threads; the failed names.
std::vector<std::string> WriteAll(const Assets& assets, const fs::path& root) {
    std::atomic<size_t> next = 0;
    std::mutex failedLock;
    std::vector<std::string> failed;
    auto work = [&] {
        for (size_t index = next++; index < assets.size(); index = next++) {
            const Asset& asset = assets[index];
            const fs::path file = root / (asset.Name + asset.Extension);
            std::error_code error;
            fs::create_directories(file.parent_path(), error);
            if (error || !asset.Write(file)) {
                const std::lock_guard lock(failedLock);
                failed.push_back(asset.Name);
            }
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::jthread> workers;
    for (unsigned i = 0; i < threads; ++i)
        workers.emplace_back(work);
    workers.clear();
    return failed;
}

bool WriteManifest(const Assets& assets, const fs::path& root) {
    std::map<std::string, std::vector<std::string>> kinds;
    for (const Asset& asset : assets)
        kinds[KindOf(asset.Name)].push_back(asset.Name);
    std::ofstream file(root / "Generated" / "Manifest.json");
    file << nlohmann::json(kinds).dump(2) << '\n';
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen OUTPUT_FOLDER\n");
        return 2;
    }
    const fs::path root = argv[1];
    std::error_code error;
    fs::remove(root / "Generated" / "Manifest.json", error);
    const Assets assets = AllAssets();
    const std::vector<std::string> failed = WriteAll(assets, root);
    // Cairo and fontconfig keep their font caches until told to let go; the leak checker would count them.
    cairo_debug_reset_static_data();
    FcFini();
    for (const std::string& name : failed)
        std::fprintf(stderr, "assetgen: could not write %s\n", name.c_str());
    if (!failed.empty() || !WriteManifest(assets, root)) {
        std::fprintf(stderr, "assetgen: the set in %s is incomplete\n", root.c_str());
        return 1;
    }
    return 0;
}
