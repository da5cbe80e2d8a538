#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/Sprite.h"
#include "engine/Task.h"
#include "engine/TaskCompletionSource.h"
#include "engine/Texture.h"

namespace Velmora {

// Maps a URL to a local file: each URL downloads at most once at a time, into a cache folder under the upper-case
// hexadecimal SHA-256 of the URL, and stays there across runs. A download is written under a temporary name and
// renamed when whole, so the cache never holds a truncated file. "resources://NAME" names a text asset copied into
// the cache; a URL starting with "/" is already a local path. Main thread only; nothing blocks.
class FileDownloader {
public:
    using ProgressCallback = std::function<void(float progress)>;

    static constexpr int MaxConcurrentDownloads = 3;

    // The process's downloader, created on first use.
    static FileDownloader& Instance();

    // The local path of the URL's file; none when the download failed.
    Engine::Task<std::optional<std::string>> DownloadFile(std::string url, ProgressCallback progressCallback = nullptr);
    // Decoded once per URL and kept until RemoveFromCache; null for an empty URL, a failed download or a file that
    // is no picture (which is then dropped from the cache so that the next request downloads it again).
    Engine::Task<std::shared_ptr<Engine::Texture>> DownloadTexture(std::string url,
                                                                   ProgressCallback progressCallback = nullptr);
    // The whole texture, pivot at its lower-left corner; none without a texture.
    Engine::Task<std::optional<Engine::Sprite>> DownloadSprite(std::string url,
                                                               ProgressCallback progressCallback = nullptr);

    bool FileAlreadyDownloaded(const std::string& url) const;
    // Forgets the URL's texture (the file stays); whether there was one. False for a blank URL.
    bool RemoveFromCache(const std::string& url);

    // The cache folder under the program's data folder.
    static std::filesystem::path DownloadPath();
    // The URL's cache path, after copying a "resources://" asset there or moving an older version's file to it.
    std::filesystem::path LocalFilenameForUrl(const std::string& url) const;
    static std::string ComputeSHA256(std::string_view url);
    // The name older versions stored the URL under; none when that name could leave the cache folder.
    static std::optional<std::filesystem::path> LegacyPath(const std::string& url);
    // Inflates gzip data into localPath through a temporary file; false, leaving localPath alone, when the data is
    // corrupt or cannot be written.
    static bool DecompressToFile(const std::filesystem::path& localPath, std::string_view data);

private:
    struct FileDownloadTask {
        ProgressCallback progressCallback;
        Engine::TaskCompletionSource<std::optional<std::string>> taskCompletionSource;
    };

    Engine::Task<std::optional<std::string>> PushFileOntoQueue(std::string url, ProgressCallback progressCallback);
    Engine::Task<void> WaitForFreeSlot() const;
    bool StoreDownload(const std::string& url, std::string_view body) const;

    std::map<std::string, std::shared_ptr<FileDownloadTask>> downloadingFiles;
    std::set<std::shared_ptr<FileDownloadTask>> activeDownloads;
    std::map<std::string, Engine::TaskCompletionSource<std::shared_ptr<Engine::Texture>>> downloadingTextures;
};

} // namespace Velmora
