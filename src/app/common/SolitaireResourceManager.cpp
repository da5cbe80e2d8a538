#include "app/common/SolitaireResourceManager.h"

#include <exception>

#include "platform/core/SDK.h"
#include "platform/network/FileDownloader.h"

namespace {

using Engine::Sprite;

struct LoaderSettings {
    std::optional<Sprite> errorSprite;
    bool showLogs = false;
};

LoaderSettings CurrentSettings() {
    const SolitaireResourceManager* manager = SolitaireResourceManager::Instance();
    return manager == nullptr ? LoaderSettings{} : LoaderSettings{manager->errorSprite, manager->showLogs};
}

void LogIf(bool showLogs, const std::string& message) {
    if (showLogs) {
        Velmora::SDK::Log(message);
    }
}

} // namespace

Engine::Task<std::optional<Sprite>> SolitaireResourceManager::TryLoadSprite(std::optional<Sprite> embedded,
                                                                            std::string url,
                                                                            std::optional<Sprite> fallback) {
    const LoaderSettings settings = CurrentSettings();
    if (!fallback) {
        fallback = settings.errorSprite;
    }
    if (embedded) {
        LogIf(settings.showLogs, "Loading embedded sprite: " + url);
        co_return embedded;
    }
    if (!url.empty()) {
        LogIf(settings.showLogs, "Downloading from web/cache: " + url);
        std::optional<Sprite> downloaded;
        try {
            downloaded = co_await Velmora::FileDownloader::Instance().DownloadSprite(url);
        } catch (const std::exception& error) {
            Velmora::SDK::LogError("Error while loading sprite: " + url + ". Error: " + error.what());
            co_return settings.errorSprite;
        }
        co_return downloaded ? downloaded : fallback;
    }
    LogIf(settings.showLogs, "Neither Sprite nor URL is set.");
    co_return settings.errorSprite;
}

void SolitaireResourceManager::TryDestroySprite(std::optional<Sprite>& sprite, const std::string& downloadUrl) {
    const LoaderSettings settings = CurrentSettings();
    if (sprite) {
        LogIf(settings.showLogs, "Destroying sprite: " + downloadUrl);
        sprite.reset();
    }
    LogIf(settings.showLogs, "Removing cache for sprite: " + downloadUrl);
    Velmora::FileDownloader::Instance().RemoveFromCache(downloadUrl);
}

std::optional<Sprite> SolitaireResourceManager::DefaultBackgroundSprite() {
    const SolitaireResourceManager* manager = Instance();
    return manager == nullptr ? std::nullopt : manager->defaultlBackgroundSprite;
}

std::optional<Sprite> SolitaireResourceManager::DefaultPreviewSprite() {
    const SolitaireResourceManager* manager = Instance();
    return manager == nullptr ? std::nullopt : manager->previewDefaultSprite;
}
