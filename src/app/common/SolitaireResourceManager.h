#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/CancellationToken.h"
#include "engine/Color.h"
#include "engine/Sprite.h"
#include "engine/Task.h"
#include "platform/base/ComponentSingleton.h"

// Turns a look into a sprite: the embedded picture, else the downloaded (and cached) one, with fallbacks. Before
// the first frame it starts keeping every preview of the catalogue downloaded.
class SolitaireResourceManager : public Velmora::ComponentSingleton<SolitaireResourceManager> {
public:
    std::optional<Engine::Sprite> errorSprite;
    std::optional<Engine::Sprite> defaultlBackgroundSprite;
    std::optional<Engine::Sprite> previewDefaultSprite;
    bool showLogs = false;
    // Once every preview of the catalogue is in the download cache.
    std::function<void()> DownloadComplete;

    // The embedded sprite when set; else the sprite downloaded from url, or fallback (errorSprite when none) when
    // the download fails; errorSprite when neither is set or loading throws.
    static Engine::Task<std::optional<Engine::Sprite>>
    TryLoadSprite(std::optional<Engine::Sprite> embedded, std::string url, std::optional<Engine::Sprite> fallback);
    // Lets go of a loaded sprite and makes the downloader forget the texture of downloadUrl (the file stays on
    // disk). The default sprites live on in their own fields.
    static void TryDestroySprite(std::optional<Engine::Sprite>& sprite, const std::string& downloadUrl);

    static std::optional<Engine::Sprite> DefaultBackgroundSprite();
    static std::optional<Engine::Sprite> DefaultPreviewSprite();
    static constexpr Engine::Color DefaultColor{1, 1, 1, 1};
    static constexpr Engine::Color TransparentColor{0, 0, 0, 0};

    // Until every preview of the catalogue is cached: start the downloads of the missing ones, retrying each
    // minute; then DownloadComplete. Started before the first frame, it stops with this component.
    Engine::Task<void> DownloadAllResources();
    // The previews first, then the pictures, one at a time; nobody waits for them.
    static Engine::Task<void> DownloadCardBackgroundsAsync();
    static Engine::Task<void> DownloadTableBackgroundsAsync();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::CancellationTokenSource lifetime;
};
