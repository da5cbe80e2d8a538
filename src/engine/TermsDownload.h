#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/CancellationToken.h"
#include "engine/Task.h"

namespace Engine {

// Fetches a table of terms from an address and keeps the last good one as a file in the data folder, so a
// downloaded translation survives restarts and works offline. A failed fetch is retried for as long as its address
// is the newest one set; a newer address makes the older fetch end without using what it got. Main thread only.
class TermsDownload {
public:
    static constexpr std::string_view LastUrlPrefsKey = "VMR_LastLocalizationUrlKey";
    // Seconds before the n-th retry: 10 n, at most 120.
    static int RetryDelaySeconds(int attempt);

    // Gives an error text for a table it cannot take, else takes it and gives nothing.
    using Importer = std::function<std::string(const std::string& table)>;

    explicit TermsDownload(Importer import) : import(std::move(import)) {}
    // Fetches still under way end without importing.
    ~TermsDownload() { destroyed.Cancel(); }
    TermsDownload(const TermsDownload&) = delete;
    TermsDownload& operator=(const TermsDownload&) = delete;

    // The text of the last table imported from a download; none when there is none.
    static std::optional<std::string> CachedTable();

    // Fetches url unless its table is the last one imported or a fetch of it is already under way; either way
    // url becomes the newest address. An address that is neither https nor http to this machine is refused. A table
    // that imports is written to the cache before url is stored as the last one.
    void SetUrl(const std::string& url);

private:
    static std::filesystem::path CacheFile();
    Task<void> Fetch(std::string url, CancellationToken cancellation);
    // True when the table was imported; logs why not otherwise.
    bool TryImport(const std::string& url, const std::string& table);

    Importer import;
    std::string latestUrl;
    std::set<std::string> fetching;
    CancellationTokenSource destroyed;
};

} // namespace Engine
