#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "AppRun.h"
#include "engine/Camera.h"
#include "engine/WorldTransform.h"

// What the runs against a game server on loopback share: the folder's configuration naming it, and a play of
// stock taps whose place comes from a run of the same scene in this process.

// The staging server is the configured one.
inline void PointAt(const std::filesystem::path& folder, const std::string& serverUrl,
                    const std::string& appId = "solitaire-test") {
    const nlohmann::json config{
        {"appId", appId},
        {"environment", 1},
        {"stagingEnvironment", {{"ServerUrl", serverUrl}, {"SignatureKey", "test-signature-key"}}}};
    std::ofstream(folder / "GameServerConfig.json") << config.dump();
}

// The start-up settles (the second it may wait for remote settings included), then the stock is tapped `taps`
// times, a second apart. The caller ends the script.
inline std::string StockTapsScript(int taps) {
    Engine::Vector2 stock;
    {
        AppRun planner;
        planner.Run("wait 3s\n");
        const Engine::Vector3 screen =
            Engine::Camera::Main()->WorldToScreenPoint(Engine::WorldPosition(*planner.App().session->WasteStack));
        stock = {screen[0], static_cast<float>(AppRun::Height) - screen[1]};
    }
    std::string script = "wait 3s\n";
    for (int tap = 0; tap < taps; ++tap)
        script += fmt::format("tap {} {}\nwait 1s\n", stock.X, stock.Y);
    return script;
}
