/*
 * Fetches files by URL into a cache folder and decodes pictures from there. A sprite request goes
 * through the texture request, which goes through the file request, and that one reaches the
 * network only when no cached, bundled or older file answers. Two maps let calls for the same URL
 * share one result, and a set of running downloads limits how many run together. Entries are
 * registered before the first wait, and a slot is given back before its result is announced; both
 * orders matter to the calls waiting.
 */
#include "platform/network/FileDownloader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

#include "lib/TextForms.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Clock.h"
#include "engine/Delay.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/WebRequest.h"
#include "engine/WhenAny.h"
#include "lib/Gzip.h"
#include "lib/Sha256.h"
#include "platform/base/Logger.h"

namespace Velmora {
namespace {

using Engine::Texture;
namespace fs = std::filesystem;

constexpr std::string_view ResourcesScheme = "resources://";
// A downloaded archive larger than this once inflated is refused rather than filling the disk.
constexpr size_t MaxInflatedBytes = size_t{256} << 20;
constexpr int ProgressIntervalMilliseconds = 100;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// An error while looking, such as a folder that may not be read, counts as absent instead of
// throwing.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// None means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// One plain name inside its folder: no separator, no "." or "..", no NUL.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

} // namespace

FileDownloader& FileDownloader::Instance() {
    static FileDownloader instance;
    return instance;
}

fs::path FileDownloader::DownloadPath() {
    return fs::path(Engine::Application::PersistentDataPath()) / "FileDownloader";
}

// The name is 64 hexadecimal digits whatever the URL contains, so it needs no check for
// separators. Changing the case would orphan files already cached on a case-sensitive file system.
std::string FileDownloader::ComputeSHA256(std::string_view url) { return Lib::ToHex(Lib::Sha256(url), true); }

// Turns "a.b/c.png" into "a_b_c_png" and then appends the extension again, giving "a_b_c_png.png".
std::optional<fs::path> FileDownloader::LegacyPath(const std::string& url) {
    std::string name = url;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '.' || c == ':' || c == '?' || c == '/'; }, '_');
    const size_t lastSlash = url.rfind('/');
    const size_t lastDot = url.rfind('.');
    // A dot before the last slash belongs to the host or a folder and is no extension: "a.b/c"
    // becomes plain "a_b_c".
    if (lastDot != std::string::npos && (lastSlash == std::string::npos || lastDot > lastSlash)) {
        name += url.substr(lastDot);
    }
    if (!IsPlainFileName(name)) {
        return std::nullopt;
    }
    return DownloadPath() / name;
}

// More than a lookup: it may write or move a file. An asset is copied anew at each call, so a
// changed one replaces its old copy. The path comes back whether or not a file is there, which is
// why callers test for it themselves.
fs::path FileDownloader::LocalFilenameForUrl(const std::string& url) const {
    const fs::path path = DownloadPath() / ComputeSHA256(url);
    if (url.starts_with(ResourcesScheme)) {
        if (const auto resource = Engine::Resources::LoadText(std::string_view(url).substr(ResourcesScheme.size()))) {
            std::error_code error;
            fs::create_directories(DownloadPath(), error);
            Engine::AtomicFile::Write(path, *resource, false);
        }
    }
    if (Exists(path)) {
        return path;
    }
    // Moves the older file only when the new name is still free. A failed rename is ignored, and
    // the URL then counts as not cached.
    if (const auto legacy = LegacyPath(url); legacy && Exists(*legacy)) {
        std::error_code error;
        fs::rename(*legacy, path, error);
    }
    return path;
}

bool FileDownloader::FileAlreadyDownloaded(const std::string& url) const {
    return !url.empty() && Exists(LocalFilenameForUrl(url));
}

// Drops only the map's hold: whoever has the shared texture keeps it. A download still under way
// finishes for those already waiting, but later calls start afresh.
bool FileDownloader::RemoveFromCache(const std::string& url) {
    if (Lib::IsBlank(url)) {
        return false;
    }
    return downloadingTextures.erase(url) > 0;
}

bool FileDownloader::DecompressToFile(const fs::path& localPath, std::string_view data) {
    // Inflated in memory under a limit of 256 << 20, or 268,435,456 bytes, and written only once
    // that has worked.
    const auto inflated = Lib::Gunzip(data, MaxInflatedBytes);
    if (!inflated) {
        Logger::LogError("[FD] Not gzip data for " + Quoted(localPath.string()));
        return false;
    }
    return Engine::AtomicFile::Write(localPath, *inflated, false);
}

Engine::Task<std::optional<std::string>> FileDownloader::DownloadFile(std::string url,
                                                                      ProgressCallback progressCallback) {
    Logger::Log("[FD] Downloading " + Quoted(url));
    if (url.starts_with("/")) {
        Logger::Log("[FD] File " + Quoted(url) + " is already a local path");
        co_return url;
    }
    const fs::path path = LocalFilenameForUrl(url);
    Logger::Log("[FD] File " + Quoted(url) + " cached path is " + Quoted(path.string()));
    if (Exists(path)) {
        Logger::Log("[FD] File " + Quoted(url) + " is cached");
        co_return path.string();
    }
    Logger::Log("[FD] File " + Quoted(url) + " is not cached");
    if (url.starts_with(ResourcesScheme)) {
        // The asset is missing: there is nothing to fetch.
        co_return std::nullopt;
    }
    co_return co_await PushFileOntoQueue(std::move(url), std::move(progressCallback));
}

// Checks again after each wake-up, since one finished download can wake several waiting calls.
// With three running and two waiting, the first to resume takes the free slot and the second finds
// three again and waits on. The tasks are copied out because the set may change during the wait.
Engine::Task<void> FileDownloader::WaitForFreeSlot() const {
    while (static_cast<int>(activeDownloads.size()) >= MaxConcurrentDownloads) {
        std::vector<Engine::Task<std::optional<std::string>>> running;
        for (const auto& download : activeDownloads) {
            running.push_back(download->taskCompletionSource.Task());
        }
        co_await Engine::WhenAny(running);
    }
}

// Joins a download of the same URL if there is one, otherwise queues and runs its own. A call that
// joins gets the result, but its progress callback is not used.
Engine::Task<std::optional<std::string>> FileDownloader::PushFileOntoQueue(std::string url,
                                                                           ProgressCallback progressCallback) {
    if (const auto found = downloadingFiles.find(url); found != downloadingFiles.end()) {
        const auto earlier = found->second->taskCompletionSource.Task();
        // A finished download whose file has gone since (dropped as no picture, or deleted) is fetched again.
        if (!earlier.IsCompleted() || Exists(earlier.Result().value_or(""))) {
            Logger::Log("[FD] File " + Quoted(url) + " is already being downloaded");
            co_return co_await earlier;
        }
        downloadingFiles.erase(found);
    }
    const auto download = std::make_shared<FileDownloadTask>(FileDownloadTask{std::move(progressCallback), {}});
    // Registered before waiting for a slot, so a second call for the URL joins this one even while
    // it is still queued.
    downloadingFiles.emplace(url, download);
    co_await WaitForFreeSlot();

    Logger::Log("[FD] Starting download " + Quoted(url));
    activeDownloads.insert(download);
    bool stored = false;
    try {
        const double start = Engine::Clock::RealtimeSinceStartup();
        Engine::WebRequest request(url);
        const Engine::Task<void> sent = request.Send();
        while (!request.IsDone()) {
            if (download->progressCallback) {
                download->progressCallback(request.DownloadProgress());
            }
            // Wakes after the interval to report progress, or sooner when the request ends.
            co_await Engine::WhenAny(sent, Engine::Delay(ProgressIntervalMilliseconds));
        }
        // The loop leaves without reporting the final state, so it is reported once more here.
        if (download->progressCallback) {
            download->progressCallback(request.DownloadProgress());
        }
        Logger::Log(fmt::format("[FD] Downloaded {} {} bytes in {} seconds", Quoted(url), request.DownloadedBytes(),
                                Engine::Clock::RealtimeSinceStartup() - start));
        // Only a request that ended in Success reaches the cache; other answers are never written.
        stored = request.Result() == Engine::WebRequest::Outcome::Success && StoreDownload(url, request.Text());
    } catch (const std::exception& error) {
        // Falls through as not stored, so the slot is still freed and the waiting calls still get
        // an answer.
        Logger::LogError("[FD] Download of " + Quoted(url) + " failed: " + error.what());
    }
    // Has to come before the result is set: WaitForFreeSlot waits on that result, and a call woken
    // by it must find the slot already free.
    activeDownloads.erase(download);
    if (!stored) {
        download->taskCompletionSource.SetResult(std::nullopt);
        downloadingFiles.erase(url);
        co_return std::nullopt;
    }
    const std::string path = (DownloadPath() / ComputeSHA256(url)).string();
    download->taskCompletionSource.SetResult(path);
    co_return path;
}

// The ending is tested on the whole URL: "a.json.gz" is inflated, while "a.json.gz?v=2" is stored
// as received. Both lie under the hash of the full URL.
bool FileDownloader::StoreDownload(const std::string& url, std::string_view body) const {
    std::error_code error;
    fs::create_directories(DownloadPath(), error);
    const fs::path path = DownloadPath() / ComputeSHA256(url);
    return url.ends_with(".gz") ? DecompressToFile(path, body) : Engine::AtomicFile::Write(path, body, false);
}

Engine::Task<std::shared_ptr<Texture>> FileDownloader::DownloadTexture(std::string url,
                                                                       ProgressCallback progressCallback) {
    if (Lib::IsBlank(url)) {
        co_return nullptr;
    }
    // Joins a decode under way or returns the finished texture at once.
    if (const auto found = downloadingTextures.find(url); found != downloadingTextures.end()) {
        co_return co_await found->second.Task();
    }
    // The copy in the map and this one share a single result, so completing this one answers the
    // calls that found it there.
    const Engine::TaskCompletionSource<std::shared_ptr<Texture>> entry;
    downloadingTextures.emplace(url, entry);
    // Ends a failed attempt: waiting calls get null and the URL becomes free to try again. The
    // entry is erased only if it is still this attempt's own, because RemoveFromCache and a newer
    // call may have put another in its place.
    const auto forget = [&] {
        entry.TrySetResult(nullptr);
        if (const auto found = downloadingTextures.find(url);
            found != downloadingTextures.end() && found->second.Task() == entry.Task()) {
            downloadingTextures.erase(found);
        }
    };
    std::shared_ptr<Texture> texture;
    try {
        const auto path = co_await DownloadFile(url, std::move(progressCallback));
        if (!path || path->empty()) {
            forget();
            co_return nullptr;
        }
        const auto bytes = ReadFile(*path);
        auto image =
            bytes ? Engine::Image::Decode(std::as_bytes(std::span(bytes->data(), bytes->size()))) : std::nullopt;
        if (!image) {
            // A file that is no picture would otherwise be served from the cache for ever.
            std::error_code error;
            fs::remove(*path, error);
            forget();
            co_return nullptr;
        }
        texture = Texture::FromImage(std::move(*image));
    } catch (...) {
        // Calls that joined get null, while the exception goes to the call that started the
        // download.
        forget();
        throw;
    }
    entry.TrySetResult(texture);
    co_return texture;
}

Engine::Task<std::optional<Engine::Sprite>> FileDownloader::DownloadSprite(std::string url,
                                                                           ProgressCallback progressCallback) {
    auto texture = co_await DownloadTexture(std::move(url), std::move(progressCallback));
    if (!texture) {
        co_return std::nullopt;
    }
    // The size is read before the texture is moved into the sprite.
    const Engine::Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    co_return Engine::Sprite{std::move(texture), whole, {0, 0}, 100};
}

} // namespace Velmora
