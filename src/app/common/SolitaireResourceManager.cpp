/*
 * Finds the sprite for a look and keeps the catalogue's previews in the download cache. Loading is
 * static and works from a copy of the component's settings, so it also runs without a component. A
 * loop begun in Start looks for uncached previews, starts a pass over the card backs or the table
 * backgrounds where one is missing, waits a minute and looks again. It ends when no preview is
 * missing, and then calls the completion callback.
 */
#include "app/common/SolitaireResourceManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <vector>

#include "app/common/CustomizationManager.h"
#include "lib/TextForms.h"
#include "engine/Delay.h"
#include "engine/FireAndForget.h"

#include "platform/core/SDK.h"
#include "platform/network/FileDownloader.h"

namespace {

using Engine::Sprite;

struct LoaderSettings {
    std::optional<Sprite> errorSprite;
    bool showLogs = false;
};

// Returns copies, so a load that is waiting for its download does not touch the component again.
// Without a component there is no error sprite and logging is off.
LoaderSettings CurrentSettings() {
    const SolitaireResourceManager* manager = SolitaireResourceManager::Instance();
    return manager == nullptr ? LoaderSettings{} : LoaderSettings{manager->errorSprite, manager->showLogs};
}

void LogIf(bool showLogs, const std::string& message) {
    if (showLogs) {
        Velmora::SDK::Log(message);
    }
}

constexpr int RetryMilliseconds = 60 * 1000;

// The looks' preview addresses in catalogue order, then their picture addresses.
template <class Look>
std::vector<std::string> AddressesOf(const std::vector<Look>& looks) {
    // Two looks A and B with both addresses give preview A, preview B, picture A, picture B; blank
    // addresses are left out.
    std::vector<std::string> addresses;
    for (const auto& look : looks) {
        if (!Lib::IsBlank(look.previewUrl)) {
            addresses.push_back(look.previewUrl);
        }
    }
    for (const auto& look : looks) {
        if (!Lib::IsBlank(look.url)) {
            addresses.push_back(look.url);
        }
    }
    return addresses;
}

// The list is taken by value because the task keeps running after its caller has returned; a
// reference would then dangle. An exception from one download ends the pass, and the addresses
// behind it wait for the next one.
Engine::Task<void> DownloadOneByOne(std::vector<std::string> addresses) {
    for (const std::string& address : addresses) {
        co_await Velmora::FileDownloader::Instance().DownloadFile(address);
    }
}

// Looks at previews alone: a picture that is not downloaded does not count as missing, so it
// causes no further round.
template <class Look>
bool AnyPreviewMissing(const std::vector<Look>& looks) {
    const auto& downloader = Velmora::FileDownloader::Instance();
    return std::any_of(looks.begin(), looks.end(), [&](const Look& look) {
        return !Lib::IsBlank(look.previewUrl) && !downloader.FileAlreadyDownloaded(look.previewUrl);
    });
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
        // An empty result without an exception is the one case that uses the caller's fallback.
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
    // Runs even when the sprite was already empty, so the downloader's entry for the address goes
    // in either case.
    LogIf(settings.showLogs, "Removing cache for sprite: " + downloadUrl);
    Velmora::FileDownloader::Instance().RemoveFromCache(downloadUrl);
}

void SolitaireResourceManager::Start() { Engine::FireAndForget(DownloadAllResources()); }

// Cancels the token that the wait between two download rounds holds.
void SolitaireResourceManager::OnDestroy() { lifetime.Cancel(); }

Engine::Task<void> SolitaireResourceManager::DownloadAllResources() {
    const Engine::CancellationToken stopped = lifetime.Token();
    while (true) {
        Velmora::SDK::Log("Retry downloading assets");
        bool retry = false;
        if (const CustomizationManager* catalogue = CustomizationManager::Instance()) {
            if (AnyPreviewMissing(catalogue->CardBacks)) {
                // The round does not wait for this pass. Whether it worked shows at the next
                // check, 60 seconds later, and if a preview is still missing the whole list is
                // asked for again.
                Engine::FireAndForget(DownloadCardBackgroundsAsync());
                retry = true;
            }
            if (AnyPreviewMissing(catalogue->TableBackgrounds)) {
                Engine::FireAndForget(DownloadTableBackgroundsAsync());
                retry = true;
            }
        }
        // Without a catalogue nothing counts as missing, so the loop ends in its first round and
        // the callback still runs.
        if (!retry) {
            break;
        }
        co_await Engine::Delay(RetryMilliseconds, stopped);
    }
    if (DownloadComplete) {
        DownloadComplete();
    }
}

Engine::Task<void> SolitaireResourceManager::DownloadCardBackgroundsAsync() {
    // This is a plain function that returns the task of DownloadOneByOne: the addresses are copied
    // at the call, and the catalogue is not read again while the downloads run.
    const CustomizationManager* catalogue = CustomizationManager::Instance();
    return DownloadOneByOne(catalogue == nullptr ? std::vector<std::string>() : AddressesOf(catalogue->CardBacks));
}

Engine::Task<void> SolitaireResourceManager::DownloadTableBackgroundsAsync() {
    LogIf(CurrentSettings().showLogs, "Downloading Table backgrounds");
    const CustomizationManager* catalogue = CustomizationManager::Instance();
    return DownloadOneByOne(catalogue == nullptr ? std::vector<std::string>()
                                                 : AddressesOf(catalogue->TableBackgrounds));
}

std::optional<Sprite> SolitaireResourceManager::DefaultBackgroundSprite() {
    const SolitaireResourceManager* manager = Instance();
    return manager == nullptr ? std::nullopt : manager->defaultlBackgroundSprite;
}

std::optional<Sprite> SolitaireResourceManager::DefaultPreviewSprite() {
    const SolitaireResourceManager* manager = Instance();
    return manager == nullptr ? std::nullopt : manager->previewDefaultSprite;
}
